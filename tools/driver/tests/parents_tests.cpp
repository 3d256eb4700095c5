// The parents' side of the menu played by touch: the lock asks the gate, and only a year an adult
// was born in opens the parents' zone on its profiles, whose tab bar marks the opened tab, whose
// promoted apps' cards ask before they leave for the store and whose feedback form sends to the
// backend. The promotions are the testers' own file in the data folder.
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/onboarding_walk.hpp"
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

class ParentsTest : public LaterLaunchTest {
protected:
    // Closes the shown gate: nothing of the zone opens, and game selection stays.
    void RefuseTheGate(Session& session) {
        Run(session, "tap CloseButton\nwait 0.5\ntargets\n", "refused");
        EXPECT_FALSE(Lists("Digit1"));
        EXPECT_FALSE(Lists("pello_stories")) << "a refused gate opens nothing";
        EXPECT_TRUE(Lists("ParentZone"));
    }
    // Answers the gate a link to the promoted apps asked with an adult's year: they open.
    void PassTheGate(Session& session) {
        Run(session, YearTaps(30) + "until cross_promo_screen\nwait 0.5\ntargets\n", "passed");
        EXPECT_TRUE(Lists("pello_stories")) << out.str();
        EXPECT_TRUE(Lists("pello_coloring"));
    }
    // Answers the lock's gate with an adult's year: the zone opens on the profiles, and its tab of
    // other apps shows the promoted ones.
    void PassTheLock(Session& session) {
        Run(session,
            YearTaps(30) +
                "until profiles_manager_screen\nwait 0.5\ntap MoreActivities\nuntil cross_promo_screen\n"
                "wait 0.5\ntargets\n",
            "passed");
        EXPECT_TRUE(Lists("pello_stories")) << out.str();
        EXPECT_TRUE(Lists("pello_coloring"));
    }
};

TEST_F(ParentsTest, TheLockOpensThePromotedAppsOnlyPastTheGateAndACardAsksBeforeTheStore) {
    DevelopmentSettings(PromotedApps());
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\ntap ParentZone\nwait 0.5\n", "lock");
    RefuseTheGate(session);

    // A child's year: the gate shakes and stays, and opens nothing.
    Run(session, "tap ParentZone\nwait 0.5\n" + YearTaps(5) + "targets\n", "wrong");
    EXPECT_TRUE(Lists("Digit1"));
    EXPECT_FALSE(Lists("pello_stories"));

    PassTheLock(session);
    EXPECT_TRUE(Lists("MoreActivities")) << "the zone's bar shows the tabs this device has";
    EXPECT_TRUE(Lists("Profiles"));
    EXPECT_FALSE(Lists("ParentZone")) << "game selection is behind the zone";

    // Cancelling the question leaves for nowhere; confirming opens the card's store page.
    Run(session,
        "tap pello_coloring\nuntil cross_promo_popup app=coloring\nwait 0.5\ntap SkipButton\n"
        "wait 0.5\ntap pello_coloring\nwait 0.5\ntap YesButton\nuntil cross_promo_redirect\n",
        "card");
    auto sent = Outbox();
    EXPECT_NE(sent.find("pello.coloring"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("pello.stories"), std::string::npos) << sent;

    Run(session, "wait 0.5\ntap Close\nwait 1\ntargets\n", "close");
    EXPECT_TRUE(Lists("ParentZone")) << "the zone closes to game selection";
    EXPECT_FALSE(Lists("pello_stories"));
}

TEST_F(ParentsTest, WithNothingPromotedTheZoneHasNoTabOfOtherApps) {
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session,
        "until game_selection_screen\nwait 1\ntap ParentZone\nwait 1\n" + YearTaps(30) +
            "until profiles_manager_screen\nwait 0.5\ntargets\n",
        "menu");
    EXPECT_TRUE(Lists("Profiles")) << out.str();
    EXPECT_FALSE(Lists("MoreActivities"));
    EXPECT_TRUE(Lists("Feedback"));
}

// In Arabic the zone's tab bar reads from the right: the profiles' tab, the first, stands rightmost,
// and the way home of the profiles and of the settings stands on the right.
TEST_F(ParentsTest, InArabicTheZonesTabsReadFromTheRight) {
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    auto targetX = [this](const std::string& pathEnd) {
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(R"({"target":)")) {
                auto target = nlohmann::json::parse(line);
                if (target["target"].get<std::string>().ends_with(pathEnd)) return target["x"].get<int>();
            }
        return -1;
    };
    auto tabX = [&](const std::string& tab) { return targetX("ParentZoneTabs/" + tab); };
    for (const auto* language : {"en", "ar"}) {
        Run(session,
            std::string("until game_selection_screen\nlanguage ") + language + "\nwait 1\ntap ParentZone\nwait 1\n" +
                YearTaps(30) +
                "until profiles_manager_screen\nwait 0.5\ntargets\ntap Settings\nuntil settings_screen\nwait 0.5\n"
                "targets\ntap SettingsScreen/Close\nwait 1\n",
            language);
        ASSERT_GE(tabX("Settings"), 0) << out.str();
        ASSERT_GE(targetX("SettingsScreen/Close"), 0) << out.str();
        // The zone's way home stands where the bar starts: on the left, in Arabic on the right.
        bool english = std::string(language) == "en";
        if (english)
            EXPECT_LT(tabX("Profiles"), tabX("Settings"));
        else
            EXPECT_GT(tabX("Profiles"), tabX("Settings"));
        EXPECT_EQ(targetX("ZonePage/Close") < options.width / 2, english) << language;
        EXPECT_EQ(targetX("SettingsScreen/Close") < options.width / 2, english) << language << ": the settings' too";
    }
}

// The pill buttons of the parents' account carry a light stripe at their reading side's top
// corner: in Arabic it falls from the right, the picture mirrored and the label as it is; back in
// English from the left again. The profiles' sign-in and the sign-in card's own button.
TEST_F(ParentsTest, InArabicTheAccountButtonsLightFallsFromTheRight) {
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    auto mirrored = [](const char* name) -> std::optional<bool> {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        for (auto* image : scene.FindObjectsOfType<engine::UiImage>())
            if (image->Owner().Name() == name && image->Owner().ActiveInHierarchy()) return image->DrawsMirrored();
        return std::nullopt;
    };
    auto label = [](const char* name) -> std::optional<bool> {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        for (auto* image : scene.FindObjectsOfType<engine::UiImage>())
            if (image->Owner().Name() == name && image->Owner().ActiveInHierarchy())
                if (auto* text = image->Owner().Find("Label")) return text->GetTransform().LossyScale().x > 0;
        return std::nullopt;
    };
    Run(session,
        "until game_selection_screen\nlanguage ar\nwait 1\ntap ParentZone\nwait 1\n" + YearTaps(30) +
            "until profiles_manager_screen\nwait 0.5\n",
        "profiles");
    EXPECT_EQ(mirrored("SignIn"), true) << "the profiles' sign-in in Arabic";
    EXPECT_EQ(label("SignIn"), true) << "its label reads as ever";
    Run(session, "tap SignIn\nuntil sign_in_screen\nwait 0.5\n", "sign-in");
    EXPECT_EQ(mirrored("Authenticate"), true) << "the card's button in Arabic";
    Run(session, "language en\nwait 0.5\n", "english");
    EXPECT_EQ(mirrored("Authenticate"), false) << "the card's button in English";
    Run(session, "tap AuthCard/Card/Back\nwait 1\n", "profiles");
    EXPECT_EQ(mirrored("SignIn"), false) << "the profiles' sign-in in English";
}

// The choice of language: from the settings it lists the offered languages but the one in use,
// which it marks at the top of the list, asks before it switches and goes back to the settings;
// game selection's globe opens it, past the gate, as a popup whose close leaves game selection as
// it was.
TEST_F(ParentsTest, TheLanguageScreensSwitchOnlyOnceConfirmedAndCloseToWhereTheyWereOpened) {
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session,
        "until game_selection_screen\nwait 1\ntap Language\nwait 1\n" + YearTaps(30) +
            "until change_lang_popup\nwait 0.5\ntap CloseLanguages\nwait 1\ntargets\n",
        "popup");
    EXPECT_TRUE(Lists("ParentZone")) << "game selection again" << out.str();
    EXPECT_FALSE(Lists("CloseLanguages"));
    // The mark of the language in use: its name at the top of the list, on the screen, no button.
    auto inUse = [&](const char* screen) -> std::string {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        engine::SceneObject* current = nullptr;
        for (auto* image : scene.FindObjectsOfType<engine::UiImage>())
            if (image->Owner().Name() == "Current" && image->Owner().ActiveInHierarchy() &&
                image->Owner().Path().find(std::string(screen) + "/") != std::string::npos)
                current = &image->Owner();
        if (!current) return "";
        auto* content = current->Parent();
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (content->Child(i).ActiveInHierarchy() && &content->Child(i) != current) {
                const float below = content->Child(i).GetTransform().Position().y;
                if (below >= current->GetTransform().Position().y) return "under another row";
            }
        const glm::vec4 box = ScreenRect(*current, {options.width, options.height});
        if (box.x < 0 || box.y < 0 || box.z > float(options.width) || box.w > float(options.height))
            return "off the screen";
        if (Lists("Current")) return "a button";
        auto* label = current->Find("Label");
        return label ? label->GetComponent<engine::UiText>()->Text() : "";
    };

    Run(session,
        "tap ParentZone\nwait 1\n" + YearTaps(30) +
            "until profiles_manager_screen\nwait 0.5\ntap Settings\nuntil settings_screen\nwait 0.5\n"
            "tap Language\nwait 1\ntargets\n",
        "screen");
    EXPECT_TRUE(Lists("Spanish")) << out.str();
    EXPECT_TRUE(Lists("Arabic"));
    EXPECT_FALSE(Lists("English")) << "not the language in use";
    EXPECT_EQ(inUse("LocalizationScreen"), "English");
    Run(session, "tap Spanish\nwait 0.5\ntap SkipButton\nwait 0.5\ntargets\n", "cancelled");
    EXPECT_TRUE(Lists("Spanish")) << "cancelling keeps the list and the language";
    Run(session,
        "tap Spanish\nwait 0.5\ntap YesButton\nuntil language_changed new=Spanish previous=English\n"
        "wait 1\ntargets\n",
        "switched");
    EXPECT_TRUE(Lists("Sounds/Switch")) << "back on the settings" << out.str();
    EXPECT_FALSE(Lists("Spanish"));
    Run(session, "tap Language\nwait 1\ntargets\n", "screen again");
    EXPECT_TRUE(Lists("English")) << out.str();
    EXPECT_EQ(inUse("LocalizationScreen"), "Español");
}

// A tester's settings turn the review tab on: its button sends the parent to the store's page and
// the zone to the profiles, and a later launch opens the zone on its own.
// The next launch goes back to the zone, past the gate again: whoever holds the device then may be
// a child.
TEST_F(ParentsTest, TheReviewTabSendsTheParentToTheStoreAndTheNextLaunchBackToTheZonePastTheGate) {
    DevelopmentSettings({{"ParentZoneSettings", {{"IsReviewCollectionEnabled", true}}}});
    {
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        Run(session,
            "until game_selection_screen\nwait 1\ntap ParentZone\nwait 1\n" + YearTaps(30) +
                "until profiles_manager_screen\nwait 0.5\ntap ReviewCollection\nuntil review_manager_screen\n"
                "wait 0.5\ntap WriteReview\nuntil store_redirect from=ReviewCollection\nwait 1\ntargets\n",
            "review");
        EXPECT_TRUE(Lists("SignIn")) << "the zone moved to the profiles" << out.str();
        EXPECT_NE(Outbox().find("store.test"), std::string::npos) << Outbox();
    }
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\ntargets\n", "gate");
    EXPECT_TRUE(Lists("Pad/Digit1")) << "the gate over game selection" << out.str();
    EXPECT_FALSE(Lists("ReviewCollection"));
    Run(session, YearTaps(30) + "until profiles_manager_screen\nwait 2\ntargets\n", "again");
    EXPECT_TRUE(Lists("ReviewCollection")) << "the zone again, on the profiles" << out.str();
}

// The zone's feedback tab: the form sends the parent's message to the backend and thanks, and its
// close goes back to the games.
TEST_F(ParentsTest, TheFeedbackTabSendsTheParentsMessageToTheBackend) {
    backend::BackendServer server;
    server.Start();
    options.backendUrl = server.Url();
    {
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        Run(session,
            "until game_selection_screen\nwait 1\ntap ParentZone\nwait 0.5\n" + YearTaps(30) +
                "until profiles_manager_screen\nwait 0.5\ntap Feedback\nuntil feedback_screen\nwait 0.5\ntargets\n",
            "lock");
        EXPECT_TRUE(Lists("Email")) << out.str();
        EXPECT_FALSE(Lists("MoreActivities"));
        Run(session,
            "tap Email\ntype parent@example.org\ntap Message\ntype Tibo is lovely.\nwait 0.5\ntap Send\n"
            "until feedback_sent\nwait 1\ntargets\n",
            "sent");
        EXPECT_TRUE(Lists("Ok")) << "the note that thanks";
        Run(session, "tap Ok\nwait 1\ntap Close\nwait 1\ntargets\n", "closed");
        EXPECT_TRUE(Lists("ParentZone")) << "the zone closes to game selection";
    }
    server.Stop();
    ASSERT_EQ(server.Accounts().Feedback().size(), 1u);
    EXPECT_EQ(server.Accounts().Feedback()[0]["email"], "parent@example.org");
    EXPECT_EQ(server.Accounts().Feedback()[0]["feedback_message"], "Tibo is lovely.");
}

// A link naming a screen of the parents' zone asks the gate first, as the lock does; a link naming
// no screen changes nothing.
TEST_F(ParentsTest, ALinkToTheZoneOpensItOnlyPastTheGateAndAMalformedOneIsIgnored) {
    DevelopmentSettings(PromotedApps());
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session,
        "until game_selection_screen\nwait 1\nlink pello://open?screen_type=NoSuchScreen\n"
        "wait 1\nlink pello://open?screen_type=\nwait 1\ntargets\n",
        "malformed");
    EXPECT_TRUE(Lists("ParentZone")) << "game selection stays";
    EXPECT_FALSE(Lists("Digit1")) << "no gate for a link to nothing";

    Run(session, "link pello://open?screen_type=MoreActivities\nwait 1\ntargets\n", "link");
    EXPECT_TRUE(Lists("Digit1")) << "the gate comes first";
    EXPECT_FALSE(Lists("pello_stories"));
    RefuseTheGate(session);

    Run(session, "link pello://open?screen_type=MoreActivities\nwait 1\n", "again");
    PassTheGate(session);
}

// The menu's own screen links: the one the app was opened with waits for game selection, a gated
// window opens only past the gate, and a link naming no screen, or a popup, opens nothing.
TEST_F(ParentsTest, AMenuScreenLinkOpensAWindowPastTheGateAndRefusesTheMalformedAndPopups) {
    DevelopmentSettings(PromotedApps());
    options.link = "pello://open?open_screen=MoreActivities";
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\ntargets\n", "launch");
    EXPECT_TRUE(Lists("Digit1")) << "the launch link's gate comes over game selection";
    EXPECT_FALSE(Lists("pello_stories"));
    RefuseTheGate(session);

    Run(session,
        "link pello://open?open_screen=NoSuchScreen\nwait 1\n"
        "link pello://open?deep_link_value=%5Bopen_screen%2C%20Policies%5D\nwait 1\ntargets\n",
        "malformed");
    EXPECT_TRUE(Lists("ParentZone")) << "game selection stays";
    EXPECT_FALSE(Lists("Digit1"));
    std::ifstream logFile(folder / "pello.log");
    std::string log((std::istreambuf_iterator<char>(logFile)), {});
    EXPECT_NE(log.find("Can`t parse: NoSuchScreen to type: ScreenType"), std::string::npos);
    EXPECT_NE(log.find("The link names the screen Policies, which opens only with its caller's own data"),
              std::string::npos);

    Run(session, "link pello://open?open_screen=MoreActivities\nwait 1\n", "again");
    PassTheGate(session);
    EXPECT_FALSE(Lists("ParentZone"));

    // A window no gate keeps opens at once.
    Run(session, "link pello://open?open_screen=GameSelection\nwait 1\ntargets\n", "games");
    EXPECT_TRUE(Lists("ParentZone"));
    EXPECT_FALSE(Lists("pello_stories"));
    EXPECT_FALSE(Lists("Digit1"));
}

// A launch link reaches its app whatever app ran before it in the process: the earlier app, gone
// to game selection with no link of its own, leaves nothing that hides the later one's link.
TEST_F(ParentsTest, ALaunchLinkAfterAnEarlierAppInTheProcessStillAsksTheGate) {
    DevelopmentSettings(PromotedApps());
    {
        app::Application earlier(options, Offscreen(7));
        Session session(earlier, out);
        Run(session, "until game_selection_screen\nwait 1\n", "earlier");
    }
    options.link = "pello://open?open_screen=MoreActivities";
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\ntargets\n", "launch");
    EXPECT_TRUE(Lists("Digit1")) << "the launch link's gate comes over game selection";
}

// The parents' questionnaire renames the profile and changes every answer: a link names it by name
// or by number, and either way it opens only past the gate. A link that arrives while the gate waits
// for the parent's year leaves the gate's answer to the caller that opened it.
TEST_F(ParentsTest, TheQuestionnaireOpensByLinkOnlyPastTheGateAndALinkNeverTakesAnOpenGate) {
    DevelopmentSettings(PromotedApps());
    options.link = "pello://x?open_screen=OnBoarding";
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\ntargets\n", "launch");
    EXPECT_TRUE(Lists("Digit1")) << "the gate comes first";
    EXPECT_FALSE(OnboardingWalk::IsShown());
    RefuseTheGate(session);
    EXPECT_FALSE(OnboardingWalk::IsShown());

    Run(session, "link pello://x?screen_type=21\nwait 1\ntargets\n", "by number");
    EXPECT_TRUE(Lists("Digit1"));
    EXPECT_FALSE(OnboardingWalk::IsShown());
    RefuseTheGate(session);

    Run(session,
        "link pello://open?open_screen=MoreActivities\nwait 1\nlink pello://x?open_screen=OnBoarding\nwait 1\n",
        "while the gate waits");
    PassTheGate(session);
    EXPECT_FALSE(OnboardingWalk::IsShown()) << "the gate's answer went to the zone's link";

    // Past the gate the questionnaire opens, in portrait as at the first launch.
    Run(session, "tap Close\nwait 1\nlink pello://x?open_screen=OnBoarding\nwait 1\n" + YearTaps(30) + "wait 2\n",
        "past the gate");
    EXPECT_TRUE(OnboardingWalk::IsShown()) << out.str();
    EXPECT_EQ(foundation::ScreenUtils::Orientation(), foundation::ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace driver
