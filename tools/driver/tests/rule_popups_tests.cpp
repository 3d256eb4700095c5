// The popups opened by rule, answered by touch: the parents' questions the app ships, and those a
// tester asks for in the data folder's settings. The review popup comes each time game selection opens, "Later" closes
// it, and "Leave a review" asks the gate first, so that only a passed gate opens the review page. The survey's proposal
// closes back to the games, or leads past the gate to the survey's web form.
#include "core/conditions/questions_register.hpp"
#include "core/conditions/survey_register.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "menu/entry/menu_scene.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/tests/later_launch.hpp"
#include "ui/web_view/web_view.hpp"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

namespace driver {
namespace {

constexpr const char* ReviewUrl = "https://store.test/pello/review";

class RulePopupsTest : public LaterLaunchTest {
protected:
    void SetUp() override {
        LaterLaunchTest::SetUp();
        // Online, so that the pages can be reached.
        server.Start();
        options.backendUrl = server.Url();
    }
    void TearDown() override {
        server.Stop();
        LaterLaunchTest::TearDown();
    }
    // Each time game selection opens, also when the condition was the last one processed.
    static nlohmann::json AtGameSelection(const std::string& id) {
        return {{"Id", id}, {"AllowConditionLoop", true}, {"NextWindows", {{{"Key", "GameSelection"}}}}};
    }
    // Pictures go to $PELLO_PICTURES when set.
    static std::string Picture(const std::string& name) {
        const char* folder = std::getenv("PELLO_PICTURES");
        return (std::filesystem::path(folder ? folder : ::testing::TempDir()) / (name + ".png")).string();
    }
    // The thank-you note, while it shows, leaves the zone's tabs and its page's title in sight.
    static void ExpectTheThanksClearOfTheZonesHeader() {
        const glm::ivec2 screen(foundation::ScreenUtils::Width(), foundation::ScreenUtils::Height());
        std::vector<const engine::SceneObject*> notes, header;
        std::function<void(const engine::SceneObject&)> walk = [&](const engine::SceneObject& object) {
            if (!object.ActiveInHierarchy()) return;
            if (object.Name() == "Note") notes.push_back(&object);
            if (object.Parent() && object.Parent()->Name() == "ParentZoneTabs") header.push_back(&object);
            if (object.Name() == "Title" && object.Parent() && object.Parent()->Name() == "ZonePage")
                header.push_back(&object);
            for (const auto& child : object.Children()) walk(*child);
        };
        for (const auto& root : engine::SceneManager::Current().ActiveScene().Roots()) walk(*root);
        ASSERT_EQ(notes.size(), 1u) << "one thank-you note shows";
        ASSERT_GE(header.size(), 2u) << "the zone's tabs and title";
        const glm::vec4 note = ScreenRect(*notes[0], screen);
        for (const auto* object : header) {
            const glm::vec4 box = ScreenRect(*object, screen);
            const bool apart = box.z <= note.x || note.z <= box.x || box.w <= note.y || note.w <= box.y;
            EXPECT_TRUE(apart) << object->Path() << " is under the thanks";
        }
    }
    std::unique_ptr<app::Application> Launch() { return std::make_unique<app::Application>(options, Offscreen(5)); }
    // Past the gate to the profiles, from game selection; the gate's year by the running app's clock.
    static std::string Zone() {
        return "until game_selection_screen\nwait 1\ntap ParentZone\nwait 1\n" + YearTaps(30) +
               "until profiles_manager_screen\n";
    }
    // The worksheets as the content host bakes them.
    void ServeTheWorksheets() {
        auto printables = std::filesystem::path(PELLO_DOWNLOADS_PACK) / "host" / "printables";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(printables)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            server.SetPrintable(entry.path().lexically_relative(printables).generic_string(),
                                {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        }
    }
    void AskTheContentSurveyAgain() const {
        app::testing::SetSurveyStatus(folder, ParentsContentSurveyId, core::conditions::SurveyStatus::None);
    }

    backend::BackendServer server;
};

TEST_F(RulePopupsTest, TheReviewPopupComesAtGameSelectionLaterClosesItAndOnlyAPassedGateOpensTheReviewPage) {
    nlohmann::json view{{"ViewType", "CustomReview"},
                        {"ShowDelaySeconds", 0.5},
                        {"PrefabId", "popup-custom_review"},
                        {"ReviewUrl", ReviewUrl},
                        {"TextLocalizationKeys", nlohmann::json::object()}};
    DevelopmentSettings({{"RateMeSettings",
                          {{"Settings", {{{"Condition", AtGameSelection("review_at_menu")}, {"ViewSettings", view}}}},
                           {"SplitGroup", nullptr},
                           {"SplitName", nullptr}}}});
    auto application = Launch();
    Session session(*application, out);
    // It waits behind its blocker for its delay, then comes in.
    Run(session, "until game_selection_screen\ntargets\n", "request");
    EXPECT_FALSE(Lists("LaterButton")) << "nothing shows during the delay";
    Run(session, "wait 1\ntargets\n", "shown");
    EXPECT_TRUE(Lists("LaterButton")) << out.str();
    EXPECT_TRUE(Lists("LeaveReviewButton"));

    Run(session, "tap LaterButton\nuntil leave_review_submit choice=later\nwait 0.5\ntargets\n", "later");
    EXPECT_FALSE(Lists("LaterButton")) << "Later closes the popup";
    EXPECT_TRUE(Lists("Profile")) << "game selection is there again";

    // Back from a game, game selection opens and so does the popup.
    Run(session, "open MemoryCards\nwait 2\nleave\nwait 1\ntargets\n", "again");
    EXPECT_TRUE(Lists("LeaveReviewButton")) << out.str();

    // The gate closed: no review page, and the popup is still there to answer.
    Run(session, "tap LeaveReviewButton\nwait 0.5\ntargets\n", "gate");
    EXPECT_TRUE(Lists("Digit1")) << "the review asks the gate first";
    Run(session, "tap CloseButton\nwait 0.5\ntargets\n", "refused");
    EXPECT_FALSE(Lists("Digit1"));
    EXPECT_TRUE(Lists("LeaveReviewButton"));
    EXPECT_EQ(Outbox().find(ReviewUrl), std::string::npos) << "a refused gate opens nothing";

    Run(session, "tap LeaveReviewButton\nwait 0.5\n" + YearTaps(30) + "targets\n", "passed");
    EXPECT_NE(Outbox().find(ReviewUrl), std::string::npos) << Outbox();
    EXPECT_FALSE(Lists("LeaveReviewButton")) << "the popup closes once the page opened";
    EXPECT_FALSE(Lists("Digit1"));
}

TEST_F(RulePopupsTest, TheSurveysProposalClosesToTheGamesOrLeadsPastTheGateToTheWebForm) {
    // Once a run: the condition does not loop.
    DevelopmentSettings(FormSurveyAtGameSelection(false));
    // The form's page stands in for the survey provider's: it notes the address it was given and
    // closes at once, as a parent who sent the form.
    auto loaded = folder / "loaded.txt";
    auto host = folder / "form-host";
    std::ofstream(host)
        << "#!/bin/sh\nwhile read -r line; do case \"$line\" in *'\"cmd\":\"load\"'*) echo \"$line\" >> '"
        << loaded.string()
        << "'; echo '{\"event\":\"message\",\"raw\":\"pello://form?on_close_click\"}';; esac; done\n";
    std::filesystem::permissions(host, std::filesystem::perms::owner_all);
    ui::web_view::HostedWebViewPage::SetExecutable(host);
    {
        auto application = Launch();
        Session session(*application, out);
        Run(session, "until game_selection_screen\nwait 1.5\ntargets\n", "proposal");
        EXPECT_TRUE(Lists("ConfirmButton")) << out.str();
        Run(session, "tap CloseButton\nwait 0.5\ntargets\n", "closed");
        EXPECT_FALSE(Lists("ConfirmButton")) << "the proposal closes back to the games";
        EXPECT_TRUE(Lists("Profile"));
    }
    // The next run offers it again; the gate closed starts the showing over.
    auto application = Launch();
    Session session(*application, out);
    Run(session,
        "until game_selection_screen\nwait 1.5\ntap ConfirmButton\nuntil take_survey_button_tap\nwait 0.5\ntargets\n",
        "gate");
    EXPECT_TRUE(Lists("Digit1")) << "the survey asks the gate first";
    Run(session, "tap CloseButton\nwait 0.5\ntargets\n", "refused");
    EXPECT_FALSE(Lists("Digit1"));
    EXPECT_TRUE(Lists("ConfirmButton")) << "the proposal shows again";

    Run(session,
        "tap ConfirmButton\nwait 0.5\n" + YearTaps(30) +
            "until survey_completed flow_id=parents_feedback\nwait 0.8\nshot " + Picture("survey_thanks") +
            "\ntargets\n",
        "sent");
    std::ifstream in(loaded);
    std::string address((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(address.find("https://forms.test/pello?data=%7B%22form_ids%22:[%22families%22]"), std::string::npos)
        << address;
    EXPECT_FALSE(Lists("ConfirmButton"));
    EXPECT_TRUE(Lists("Profile")) << "the games are there under the thanks";
    ui::web_view::HostedWebViewPage::SetExecutable(std::nullopt);
}

// The shipped parents' survey: after a few levels, at a later launch, its proposal leads past the
// gate to its questions in portrait, answered by touch, and ends in landscape with thanks. Backing
// out of its first question turns the screen back and returns to the games with the survey left
// started.
TEST_F(RulePopupsTest, TheShippedQuestionsAreAnsweredByTouchAndBackingOutOfTheFirstReturnsToTheGames) {
    {
        auto application = Launch();
        Session session(*application, out);
        Run(session, "until game_selection_screen\nopen MemoryCards\nplay 3\nleave\nwait 1\n", "play");
    }
    // A year the gate takes whatever year the app's clock reads.
    const std::string year = "tap Digit1\ntap Digit9\ntap Digit4\ntap Digit0\n";
    {
        auto application = Launch();
        Session session(*application, out);
        Run(session,
            "until proposal_screen flow_id=parents_checkin\nwait 1.5\ntap ConfirmButton\nuntil take_survey_button_tap\n"
            "wait 0.5\n" +
                year + "until in_app_survey_question_screen question_id=DailyPractice\nwait 1.5\ntargets\n",
            "first question");
        EXPECT_TRUE(Lists("Min10")) << out.str();
        EXPECT_FALSE(Lists("GameSelector_memory_cards/Content")) << "the games lie under the question";
        EXPECT_NE(application->GetWindow().Orientation(), engine::ScreenOrientation::Landscape);
        Run(session, "tap Back\nwait 2\ntargets\n", "backed out");
        EXPECT_EQ(application->GetWindow().Orientation(), engine::ScreenOrientation::Landscape);
        EXPECT_TRUE(Lists("GameSelector_memory_cards/Content")) << out.str();
        EXPECT_FALSE(Lists("Min10"));
        EXPECT_EQ(out.str().find("survey_completed"), std::string::npos);
    }
    {
        auto application = Launch();
        Session session(*application, out);
        Run(session,
            "until proposal_screen flow_id=parents_checkin\nwait 1.5\ntap ConfirmButton\nuntil take_survey_button_tap\n"
            "wait 0.5\n" +
                year +
                "until in_app_survey_question_screen question_id=DailyPractice\nwait 1.5\ntap Min10\nwait 0.5\n"
                "tap Continue\nuntil in_app_survey_question_screen question_id=favourite_activity\nwait 1\n"
                "tap Tracing\nuntil in_app_survey_question_screen question_id=ChildAvailability\nwait 1\n"
                "tap Evening\nuntil survey_completed flow_id=parents_checkin\nwait 1\nfits for-grown-ups\nshot " +
                Picture("in_app_survey_reward") + "\ntargets\n",
            "answered");
        EXPECT_EQ(application->GetWindow().Orientation(), engine::ScreenOrientation::Landscape);
        EXPECT_TRUE(Lists("Card/ConfirmButton")) << "the worksheets are the thanks";
        for (const char* answered : {R"("question_id":"DailyPractice","answer_0":"10")",
                                     R"("question_id":"favourite_activity","answer_0":"tracing")",
                                     R"("question_id":"ChildAvailability","answer_0":"evening")"})
            EXPECT_NE(out.str().find(answered), std::string::npos) << answered;
        // A worksheet the backend cannot give: the parent is told, and nothing stays in the way.
        ServeTheWorksheets();
        server.SetFault("/printables/English/letters/letters_02.png", backend::Fault{.kind = backend::FaultKind::Fail});
        Run(session,
            "tap printables_reward_popup/Card/ConfirmButton\n"
            "until download_printables_result pack_name=letters status=fail\nwait 0.3\nshot " +
                Picture("in_app_survey_reward_failed") + "\nwait 3\ntargets\n",
            "reward failed");
        EXPECT_FALSE(Lists("Card/ConfirmButton"));
        EXPECT_TRUE(Lists("GameSelector_memory_cards/Content")) << out.str();
        server.SetFault("/printables/English/letters/letters_02.png", backend::Fault{});
    }
    // Answered again, the worksheets download and go to the photos.
    app::testing::SetSurveyStatus(folder, "parents_checkin", core::conditions::SurveyStatus::None);
    {
        auto application = Launch();
        Session session(*application, out);
        Run(session,
            "until proposal_screen flow_id=parents_checkin\nwait 1.5\ntap ConfirmButton\nuntil take_survey_button_tap\n"
            "wait 0.5\n" +
                year +
                "until in_app_survey_question_screen question_id=DailyPractice\nwait 1.5\ntap Min10\nwait 0.5\n"
                "tap Continue\nuntil in_app_survey_question_screen question_id=favourite_activity\nwait 1\n"
                "tap Tracing\nuntil in_app_survey_question_screen question_id=ChildAvailability\nwait 1\n"
                "tap Evening\nuntil survey_completed flow_id=parents_checkin\nwait 1\n"
                "tap printables_reward_popup/Card/ConfirmButton\n"
                "until download_printables_result pack_name=letters status=success\nwait 0.3\nshot " +
                Picture("in_app_survey_reward_saved") + "\nwait 3\ntargets\n",
            "reward saved");
        EXPECT_TRUE(Lists("GameSelector_memory_cards/Content")) << out.str();
        std::vector<std::filesystem::path> saved;
        if (auto album = folder / "Pictures" / "Printables"; std::filesystem::is_directory(album))
            for (const auto& entry : std::filesystem::directory_iterator(album)) saved.push_back(entry.path());
        EXPECT_EQ(saved.size(), 3u) << "the pack's three worksheets";
    }
    // Answered once, it is not offered again.
    auto later = Launch();
    Session next(*later, out);
    Run(next, "until game_selection_screen\nwait 2\n", "later");
    EXPECT_EQ(out.str().find("proposal_screen"), std::string::npos);
}

// The shipped game rate-me: once five levels are won, back from the game the parent is asked how
// it went. Rated high, the points of a liked game are offered; rated low, those of a game that did
// not work, and either is sent with the points chosen, in English, and thanked.
TEST_F(RulePopupsTest, AfterFiveWonLevelsTheGameIsRatedByItsStarsAndThePointsChosen) {
    struct Rating {
        const char* name;
        int stars;
        const char* point;
    };
    for (const Rating& rating : {Rating{"high", 5, "Wants to play again"}, Rating{"low", 2, "My child got bored"}}) {
        SCOPED_TRACE(rating.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        FinishOnboarding();
        app::testing::SetSurveyStatus(folder, ParentsContentSurveyId, core::conditions::SurveyStatus::Closed);
        auto application = Launch();
        Session session(*application, out);
        // The games are opened from their cards, so that the way back leads to the game selection.
        Run(session,
            "until game_selection_screen\nwait 1\ntap GameSelector_memory_cards/Content\nuntil level_started\nplay "
            "4\nleave\nuntil game_selection_screen\nwait 2\ntargets\n",
            "four");
        EXPECT_FALSE(Lists("Stars/Star5")) << "not before the fifth level";
        Run(session,
            "tap GameSelector_memory_cards/Content\nuntil level_started\nplay 1\nleave\n"
            "until rate_me_popup game_name=memory_cards\nwait 1\nshot " +
                Picture(std::string("game_rate_me_") + rating.name) + "\ntargets\n",
            "offered");
        ASSERT_TRUE(Lists("Stars/Star5")) << out.str();
        EXPECT_FALSE(Lists("Points/SendButton")) << "the points wait for the stars";
        Run(session,
            "tap Stars/Star" + std::to_string(rating.stars) + "\nwait 0.5\nshot " +
                Picture(std::string("game_rate_me_") + rating.name + "_points") + "\ntargets\n",
            "rated");
        EXPECT_NE(out.str().find("\"score\":\"" + std::to_string(rating.stars) + "\""), std::string::npos) << out.str();
        // The point whose text is the one looked for, wherever the shuffle put it.
        std::string point;
        std::function<void(const engine::SceneObject&)> walk = [&](const engine::SceneObject& object) {
            if (!object.ActiveInHierarchy()) return;
            if (object.Name().starts_with("Point") && object.Parent() && object.Parent()->Name() == "List")
                if (auto* label = object.Find("Label");
                    label && label->GetComponent<engine::UiText>() &&
                    label->GetComponent<engine::UiText>()->Text().find(rating.point) != std::string::npos)
                    point = "Points/List/" + object.Name();
            for (const auto& child : object.Children()) walk(*child);
        };
        for (const auto& root : engine::SceneManager::Current().ActiveScene().Roots()) walk(*root);
        ASSERT_FALSE(point.empty()) << rating.point;
        Run(session,
            "tap " + point +
                "\nwait 0.3\ntap Points/SendButton\nuntil rate_me_popup_submit type=long\nwait 0.3\nshot " +
                Picture(std::string("game_rate_me_") + rating.name + "_sent") + "\nwait 2\ntargets\n",
            "sent");
        const std::string sent = "\"score\":" + std::to_string(rating.stars) + ",\"answer_list\":\"" + rating.point;
        EXPECT_NE(out.str().find(sent), std::string::npos) << out.str();
        EXPECT_FALSE(Lists("Stars/Star5"));
        EXPECT_TRUE(Lists("GameSelector_memory_cards/Content")) << "the games are there again";
    }
}

// The other shapes of the game rate-me, as a tester's settings ask for them after a won level: the
// short one thanks for a yes, the long one sends a no with a point, and the difficulty question,
// answered too hard, offers to adjust the game, each laid out for a grown-up's fingers.
TEST_F(RulePopupsTest, TheOtherRateMeShapesAreAnsweredByTouchAfterAWonLevel) {
    struct Shape {
        const char* name;
        nlohmann::json view;
        std::string taps;
        const char* event;
    };
    const std::vector<std::string> points{"game_rate_me_point_fun", "game_rate_me_point_bored"};
    const Shape shapes[] = {
        {"short", {{"RateHeaderKey", "game_rate_me_header"}}, "tap Card/YesButton\n", "\"answer\":\"yes\""},
        {"long",
         {{"RateHeaderKey", "game_rate_me_header"},
          {"PointHeaderKey", "game_rate_me_points_header"},
          {"PositivePointsKeys", points},
          {"NegativePointsKeys", points}},
         "tap Answers/NoButton\nwait 0.5\ntap Points/List/Point0\nwait 0.3\ntap Points/SendButton\n",
         "\"type\":\"long\",\"answer\":\"no\",\"answer_list\":[\"game_rate_me_point_"},
        {"challenge",
         {{"HowChallengingWasGameEnabled", "true"}, {"RateHeaderKey", "game_rate_me_challenge_header"}},
         "tap Difficulties/TooHard\nwait 0.3\ntap Question/ContinueButton\nwait 0.5\nfits for-grown-ups\nshot {}\n"
         "tap Words/ChangeDifficultyButton\n",
         "\"page_topic\":\"adjust_difficulty\",\"answer_0\":\"change\""},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        FinishOnboarding();
        app::testing::SetSurveyStatus(folder, ParentsContentSurveyId, core::conditions::SurveyStatus::Closed);
        DevelopmentSettings({{"GameRateMeSettings",
                              {{"Enabled", true},
                               {"RequiredCompletedLevelsState", {{"IncludeRange", {{"Min", 1}, {"Max", 100}}}}},
                               {"ShowOnlyWhenReturnFromGame", true},
                               {"ShowAvailabilityState", {{"IncludeRange", {{"Min", 0}, {"Max", 0}}}}},
                               {"ViewSettings", shape.view},
                               {"SplitGroup", nullptr},
                               {"SplitName", nullptr}}}});
        auto application = Launch();
        Session session(*application, out);
        const std::string picture = Picture(std::string("game_rate_me_") + shape.name);
        std::string taps = shape.taps;
        if (auto at = taps.find("{}"); at != std::string::npos)
            taps.replace(at, 2, Picture(std::string("game_rate_me_") + shape.name + "_adjust"));
        Run(session,
            "until game_selection_screen\nwait 1\ntap GameSelector_memory_cards/Content\nuntil level_started\nplay "
            "1\nleave\nuntil rate_me_popup game_name=memory_cards\nwait 1\nfits for-grown-ups\nshot " +
                picture + "\n" + taps + "wait 0.5\nwait 2\ntargets\n",
            "answered");
        EXPECT_NE(out.str().find(shape.event), std::string::npos) << out.str();
        EXPECT_TRUE(Lists("GameSelector_memory_cards/Content")) << "the popup is gone";
    }
}

}  // namespace
}  // namespace driver

namespace driver {
namespace {

// The shipped parents' content survey, asked for by the profiles screen. Closed, it never comes
// back, neither when the profiles open again nor at the next launch.
TEST_F(RulePopupsTest, TheParentsContentSurveyClosedOnTheProfilesNeverComesBack) {
    AskTheContentSurveyAgain();
    {
        auto application = Launch();
        Session session(*application, out);
        Run(session, Zone() + "wait 1\ntargets\n", "proposal");
        EXPECT_NE(
            out.str().find(R"("event":"proposal_screen","params":{"flow_id":"parents_content_v1","type":"Popup"})"),
            std::string::npos)
            << out.str();
        EXPECT_TRUE(Lists("Card/ConfirmButton"));
        Run(session, "tap parents_content/Card/CloseButton\nwait 0.5\ntargets\n", "closed");
        EXPECT_FALSE(Lists("Card/ConfirmButton"));
        EXPECT_TRUE(Lists("AddChild")) << "the profiles are there again";
        EXPECT_EQ(out.str().find("survey_start"), std::string::npos);
        Run(session, "tap ZonePage/Close\n" + Zone() + "wait 1\ntargets\n", "again");
        EXPECT_EQ(out.str().find("proposal_screen"), std::string::npos);
        EXPECT_TRUE(Lists("AddChild"));
    }
    auto application = Launch();
    Session session(*application, out);
    Run(session, Zone() + "wait 1\ntargets\n", "next launch");
    EXPECT_EQ(out.str().find("proposal_screen"), std::string::npos);
    EXPECT_FALSE(Lists("Card/ConfirmButton"));
}

// Confirmed, the form opens full screen in portrait at the backend's address with the form ids,
// and once sent the screen turns back and the parent is thanked; offline, the no-connection note
// comes instead. Either way the proposal is answered for good.
TEST_F(RulePopupsTest, TheParentsContentSurveyConfirmedOpensItsFormInPortraitAndThanksWhenItCloses) {
    AskTheContentSurveyAgain();
    auto loaded = folder / "loaded.txt";
    auto host = folder / "form-host";
    std::ofstream(host)
        << "#!/bin/sh\nwhile read -r line; do echo \"$line\" >> '" << loaded.string()
        << "'; case \"$line\" in *'\"cmd\":\"load\"'*) "
           "echo '{\"event\":\"message\",\"raw\":\"pello://parents-content-survey?on_close_click\"}';; esac; done\n";
    std::filesystem::permissions(host, std::filesystem::perms::owner_all);
    ui::web_view::HostedWebViewPage::SetExecutable(host);
    {
        auto application = Launch();
        Session session(*application, out);
        Run(session, Zone() + "wait 1\n", "proposal");
        const auto before = foundation::ScreenUtils::Orientation();
        EXPECT_NE(before, foundation::ScreenOrientation::Portrait);
        Run(session,
            "tap parents_content/Card/ConfirmButton\nuntil survey_completed flow_id=parents_content_v1\nwait 0.5\n"
            "shot " +
                Picture("parents_content_thanks") + "\ntargets\n",
            "sent");
        std::ifstream in(loaded);
        std::string address((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(address.find(server.Url() + "/parents-content-survey?data=%7B%22form_ids%22:[%22parents_content%22]"),
                  std::string::npos)
            << address;
        EXPECT_NE(out.str().find(R"("event":"survey_start","params":{"flow_id":"parents_content_v1","type":"Popup"})"),
                  std::string::npos);
        // The form's frame, given before its page, is the portrait screen's.
        const auto frame = nlohmann::json::parse(address.substr(0, address.find('\n')));
        ASSERT_EQ(frame.value("cmd", ""), "frame") << address;
        EXPECT_GT(frame["height"].get<int>(), frame["width"].get<int>()) << "the form is answered in portrait";
        EXPECT_EQ(foundation::ScreenUtils::Orientation(), before) << "and the screen turns back";
        EXPECT_FALSE(Lists("Card/ConfirmButton"));
        ExpectTheThanksClearOfTheZonesHeader();
        Run(session, "wait 5\ntargets\n", "thanked");
        EXPECT_TRUE(Lists("AddChild")) << "the profiles are there under the thanks";
    }
    ui::web_view::HostedWebViewPage::SetExecutable(std::nullopt);
    auto application = Launch();
    Session session(*application, out);
    Run(session, Zone() + "wait 1\ntargets\n", "answered");
    EXPECT_EQ(out.str().find("proposal_screen"), std::string::npos) << "confirmed is answered";
}

// Apps started one after another in one process each read their own data folder. The proposal a
// first start offers comes again from a later app, on the same folder asked again and on another
// folder, and an app on another folder neither reads nor writes the first one's answers or statuses.
TEST_F(RulePopupsTest, AppsStartedOneAfterAnotherInOneProcessEachReadTheirOwnFolder) {
    using core::conditions::QuestionsRegister;
    constexpr std::string_view Offered = R"("event":"proposal_screen","params":{"flow_id":"parents_content_v1")";
    const auto first = folder;
    const auto second = std::filesystem::path(folder.string() + "-second");
    std::filesystem::remove_all(second);
    app::testing::FinishOnboarding(second);
    std::vector<size_t> menuListeners;
    // Launches on the folder, closes the proposal once it is offered, and hands the running app to `during`.
    auto closeTheProposal = [&](const std::filesystem::path& at, const std::string& name, const auto& during) {
        options.dataFolder = at;
        auto application = Launch();
        Session session(*application, out);
        Run(session, Zone() + "wait 1\n", name);
        EXPECT_NE(out.str().find(Offered), std::string::npos) << name << " offers the proposal";
        Run(session, "tap parents_content/Card/CloseButton\nwait 0.5\n", name + " closed");
        menuListeners.push_back(menu::entry::MenuContextsListeners::All().size());
        during();
    };
    auto status = [](const std::filesystem::path& at) {
        return engine::PreferenceStore(at).GetString("parents_content_v1_survey_status");
    };
    auto answers = [](const std::filesystem::path& at) {
        std::ifstream in(at / QuestionsRegister::StoreName);
        return in ? nlohmann::json::parse(in)[QuestionsRegister::DataKey] : nlohmann::json();
    };

    AskTheContentSurveyAgain();
    closeTheProposal(first, "first", [] { QuestionsRegister::SetAnswers("goal", {"letters"}); });
    EXPECT_EQ(status(first), "Closed");
    AskTheContentSurveyAgain();
    closeTheProposal(first, "same folder",
                     [] { EXPECT_EQ(QuestionsRegister::GetAnswers("goal"), std::vector<std::string>{"letters"}); });
    AskTheContentSurveyAgain();
    closeTheProposal(second, "other folder", [] {
        EXPECT_TRUE(QuestionsRegister::GetAnswers("goal").empty()) << "the first folder's answer";
        QuestionsRegister::SetAnswers("goal", {"numbers"});
    });

    EXPECT_EQ(status(second), "Closed");
    EXPECT_EQ(status(first), "None") << "the other folder's app left the first one's status alone";
    EXPECT_EQ(answers(first), nlohmann::json({{"goal", {"letters"}}}));
    EXPECT_EQ(answers(second), nlohmann::json({{"goal", {"numbers"}}}));
    EXPECT_EQ(menuListeners, std::vector<size_t>(3, menuListeners.front())) << "each menu told of its own app only";
    std::filesystem::remove_all(second);
}

// Offline, confirming shows the no-connection note instead of the form, and the proposal is
// answered all the same.
TEST_F(RulePopupsTest, TheParentsContentSurveyConfirmedOfflineShowsTheNoConnectionNote) {
    AskTheContentSurveyAgain();
    options.backendUrl.reset();
    auto application = Launch();
    Session session(*application, out);
    Run(session,
        "offline\n" + Zone() + "wait 1\ntap parents_content/Card/ConfirmButton\nwait 1\nshot " +
            Picture("parents_content_offline") + "\ntargets\n",
        "offline");
    EXPECT_EQ(out.str().find("survey_start"), std::string::npos);
    EXPECT_FALSE(Lists("Card/ConfirmButton"));
    EXPECT_TRUE(Lists("Buttons/SkipButton")) << "the no-connection note" << out.str();
    EXPECT_EQ(core::conditions::SurveyRegister::GetSurveyStatus(ParentsContentSurveyId),
              core::conditions::SurveyStatus::Completed);
}

}  // namespace
}  // namespace driver
