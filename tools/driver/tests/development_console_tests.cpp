// Development mode reached by touch: the unlock on the parents' settings refuses a wrong password
// and takes the right one from the local backend, and the debug console then opens by touch in the
// parents' area, on the menu and in a game at every shape, where it also skips the level being
// played. Pictures go to $PELLO_PICTURES when set.
#include "app/testing/returning_user.hpp"
#include "core/development/development.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "engine/render/image.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <cstdlib>

namespace driver {
namespace {

// One constant serves the backend, the steps that type it and the search of the bug report for it,
// so the three cannot drift apart. It holds spaces, so the "type" step has to take the whole rest
// of its line as the text.
constexpr const char* Password = "let the testers in";
// A 16:9, a 4:3 and a 21:9 shape. The first one is special: the unlock, the console's many panels
// and the bug report are walked only there, and the other two tests run only at it. One step there
// taps the bare point 425 240, which fits that size, so putting another shape first would move
// what it hits.
const glm::ivec2 ConsoleShapes[] = {{1280, 720}, {1024, 768}, {2520, 1080}};

// Gives each test a backend of its own that knows the password, and a folder for pictures. The
// tests build their application themselves, after SetUp has put the backend's address into the
// options.
class DevelopmentConsoleTest : public LaterLaunchTest {
protected:
    // The base runs first, since the lines below write into the options and folder that come from
    // it. The password is set before the server starts, so no request can meet a server without
    // one.
    void SetUp() override {
        LaterLaunchTest::SetUp();
        server.SetDevelopmentPassword(Password);
        server.Start();
        options.backendUrl = server.Url();
        const char* pictures = std::getenv("PELLO_PICTURES");
        // An empty PELLO_PICTURES counts as unset: the pointer is tested before its first
        // character is read, and both null and "" lead to "shots" in the test's own folder.
        shots = pictures && *pictures ? std::filesystem::path(pictures) : folder / "shots";
        std::filesystem::create_directories(shots);
    }
    // The reverse order of SetUp. The application is a local of the test's body, so it is already
    // gone when the server stops.
    void TearDown() override {
        server.Stop();
        LaterLaunchTest::TearDown();
    }
    // Returns a whole script line with its line break, so it can be joined between other steps;
    // the text before it must end in a line break too. "menu" at 1024x768 gives a file named
    // development_menu_1024x768.png. The size in the name keeps one shape's picture from
    // overwriting another's.
    std::string Shot(const std::string& name, glm::ivec2 size) const {
        return "shot " + (shots / fmt::format("development_{}_{}x{}.png", name, size.x, size.y)).string() + "\n";
    }
    // Ten taps 0.1 s apart, then half a second for the password form to come up: 1.5 s of waiting
    // in all. The form has to be reached this way again after a refusal, so the taps are kept in
    // one place.
    static std::string UnlockTaps() {
        std::string taps;
        for (int tap = 0; tap < 10; ++tap) taps += "tap DevelopmentUnlock\nwait 0.1\n";
        return taps + "wait 0.5\n";
    }

    // The test framework builds a new fixture for each test, so the server starts without reports.
    // The check for exactly one bug report rests on this.
    backend::BackendServer server;
    std::filesystem::path shots;
};

// The passes depend on each other. The first unlocks development mode, and the later ones, each
// with a new application on the same options, open the console without unlocking it. They cannot
// be run alone or in another order.
TEST_F(DevelopmentConsoleTest, TheUnlockTakesOnlyTheRightPasswordAndTheConsoleOpensEverywhereByTouch) {
    for (glm::ivec2 size : ConsoleShapes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        // The size has to be in the options before the application is built from them below.
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(11));
        Session session(application, out);
        // Ends with "targets", which writes out what can be tapped; the Lists checks after a run
        // look for names there, so a run whose result is checked this way needs that step last or
        // while the wanted panel is still open.
        Run(session,
            "until game_selection_screen\nwait 1\ntap ParentZone\nwait 1\n" + YearTaps(30) +
                "until profiles_manager_screen\nwait 0.5\ntap Settings\nuntil settings_screen\nwait 0.5\ntargets\n",
            "settings");
        if (size == ConsoleShapes[0]) {
            EXPECT_FALSE(Lists("OpenButton")) << "no trace of the console before the unlock";
            // The wrong password begins like the right one, so a match on the first letters alone
            // would show here. The two seconds leave time for the backend's answer.
            Run(session,
                UnlockTaps() + "tap Password\ntype let me in\ntap ContinueButton\nwait 2\n" + Shot("refused", size) +
                    "targets\n",
                "refused");
            EXPECT_TRUE(Lists("OkButton")) << out.str();
            EXPECT_FALSE(core::development::Development::Enabled());
            // The refusal is closed with its OkButton first, as it lies over the settings, and the
            // form is then opened anew with another ten taps.
            Run(session,
                "tap OkButton\nwait 0.5\n" + UnlockTaps() + "tap Password\ntype " + Password +
                    "\ntap ContinueButton\nwait 2\ntargets\n",
                "accepted");
            // The application runs inside the test's process, so the state can be asked for
            // directly instead of being read from the screen.
            EXPECT_TRUE(core::development::Development::Enabled());
            // The language panel switches the app's language, the screen behind it following.
            Run(session,
                "tap OpenButton\nwait 0.5\ntap Category2\nwait 0.3\ntap Option0\nwait 0.5\n"
                "tap ChangeLanguage/Card/RightButton\nwait 0.5\n" +
                    Shot("language", size) + "tap ChangeLanguage/Card/CloseButton\nwait 0.3\n" +
                    "tap Panel/Card/CloseButton\nwait 0.5\n" + Shot("parents_spanish", size) +
                    "tap OpenButton\nwait 0.5\ntap Option0\nwait 0.5\ntap ChangeLanguage/Card/LeftButton\nwait 0.5\n"
                    "tap ChangeLanguage/Card/CloseButton\nwait 0.3\ntap Panel/Card/CloseButton\nwait 0.3\n",
                "language");
            // The values changer writes a text, which the popup below shows on its button.
            Run(session,
                "tap OpenButton\nwait 0.5\ntap Category2\nwait 0.3\ntap Option1\nwait 0.5\n"
                "tap LocalizationValues/Card/Value\ntype ay\nwait 0.3\n"
                "tap LocalizationValues/Card/Set\nwait 0.3\n" +
                    Shot("texts", size) + "tap LocalizationValues/TouchMode\nwait 0.3\ntap 425 240\nwait 0.3\n" +
                    Shot("texts_touch", size) + "tap LocalizationValues/TouchMode\nwait 0.3\n" +
                    Shot("texts_found", size) + "tap LocalizationValues/Card/CloseButton\nwait 0.3\n" +
                    "tap Panel/Card/CloseButton\nwait 0.5\n",
                "texts");
            // The popup tester shows the popup typed into it over the open screen.
            Run(session,
                "tap OpenButton\nwait 0.5\ntap Category3\nwait 0.3\ntap Option0\nwait 0.5\n"
                "tap PopupTest/Card/Header\ntype are_you_shure\ntap PopupTest/Card/Message\n"
                "type remove_child_message\ntap PopupTest/Card/AddButton\nwait 0.3\n"
                "tap PopupTest/Card/Answers/Answer0/Text\ntype button_ok\nwait 0.3\n" +
                    Shot("popup_test", size) + "tap PopupTest/Card/ShowButton\nwait 0.3\n" +
                    "tap PopupTest/Card/CloseButton\nwait 0.3\ntap Panel/Card/CloseButton\nwait 1\n" +
                    Shot("popup", size) + "targets\n",
                "popup");
            EXPECT_TRUE(Lists("YesButton")) << out.str();
            // The popup is answered before going on, because the next steps tap OpenButton on the
            // screen beneath it.
            Run(session, "tap popup-default_action/Card/Buttons/YesButton\nwait 1\n", "popup answered");
            // The window invoker opens the shipped surveys one after another over the open screen,
            // and takes each away with it.
            Run(session,
                "tap OpenButton\nwait 0.5\ntap Category3\nwait 0.3\ntap Option3\nwait 1.5\n" + Shot("surveys", size) +
                    "targets\n",
                "surveys");
            // Looks for the start of a target's line up to the closing quote of its path, so the
            // fields after it do not matter but a longer path would not pass.
            EXPECT_NE(out.str().find(R"({"target":"popup-survey_proposal/Card/ConfirmButton")"), std::string::npos)
                << out.str();
            Run(session,
                "tap WindowInvoker/Bar/NextButton\nwait 1.5\n" + Shot("surveys_next", size) +
                    "tap WindowInvoker/Bar/CloseButton\nwait 0.5\ntap Panel/Card/CloseButton\nwait 0.5\n" +
                    Shot("surveys_closed", size) + "targets\n",
                "surveys closed");
            // Leaves out the closing quote, so any target whose path begins with the survey's name
            // counts as still open. The check above needed that name in the same stream, so this
            // one relies on Run starting the output afresh.
            EXPECT_EQ(out.str().find(R"({"target":"popup-survey_proposal)"), std::string::npos) << out.str();
            // The overlay lays a picture of the gallery, picked from its list, over the open screen.
            std::filesystem::create_directories(folder / "Pictures" / "Designs");
            // Blue on the right half and red on the left 320 of 640 pixels, so a mirrored or
            // shifted overlay can be told in the picture. The file is saved before the gallery is
            // opened, and the steps then pick it as Picture0.
            engine::Image design(640, 360, glm::u8vec4(40, 40, 200, 255));
            design.Fill({0, 0, 320, 360}, glm::u8vec4(200, 40, 40, 255));
            design.SavePng(folder / "Pictures" / "Designs" / "parents.png");
            Run(session,
                "tap OpenButton\nwait 0.5\ntap Category3\nwait 0.3\ntap Option4\nwait 0.5\n"
                "tap OverlayGraphics/View/Bar/OpenGalleryButton\nwait 0.5\n" +
                    Shot("overlay_pictures", size) + "tap PicturePicker/Card/Picture0\nwait 0.5\n" +
                    Shot("overlay", size) +
                    "tap OverlayGraphics/View/Bar/CloseButton\nwait 0.3\ntap Panel/Card/CloseButton\nwait 0.5\n",
                "overlay");
            // The sign-in success screen opens over the parents' area, as after a sign-in.
            Run(session,
                "tap OpenButton\nwait 0.5\ntap Category3\nwait 0.3\ntap Option2\nwait 0.5\n"
                "tap SignInSuccess/Card/InvokeButton\nwait 0.3\ntap SignInSuccess/Card/CloseButton\nwait 0.3\n"
                "tap Panel/Card/CloseButton\nwait 2\n" +
                    Shot("sign_in_success", size) + "targets\n",
                "signed in");
            EXPECT_TRUE(Lists("Confirm")) << out.str();
            Run(session, "tap Screens/SignInSuccess/Card/Confirm\nwait 1.5\ntargets\n", "signed in confirmed");
            EXPECT_TRUE(Lists("Close")) << out.str();
            // The progress panel lists every game's completed levels, and takes a typed count.
            Run(session,
                "tap OpenButton\nwait 0.5\ntap MoreCategories\nwait 0.3\ntap Category1\nwait 0.3\ntap Option0\n"
                "wait 0.5\ntap ProgressValues/Card/Rows/Content/Row0/Value\ntype 3\nwait 0.3\n" +
                    Shot("progress", size) + "tap ProgressValues/Card/CloseButton\nwait 0.3\ntap Option1\nwait 0.5\n" +
                    Shot("stickers", size) +
                    "tap RewardValues/Card/Facts/GoBackToPastButton\nwait 0.3\ntap RewardValues/Card/CloseButton\nwait "
                    "0.3\ntap Option2\nwait 0.5\n"
                    "tap MilestoneValues/Card/ABC/Value\ntype 3\ntap MilestoneValues/Card/SetButton\nwait 0.3\n" +
                    Shot("milestones", size) +
                    "tap MilestoneValues/Card/CloseButton\nwait 0.3\ntap Option3\nwait 0.5\n"
                    "tap LearningExpectations/Card/ImproveAbcAndReading\nwait 0.3\n" +
                    Shot("expectations", size) +
                    "tap LearningExpectations/Card/SetButton\nwait 0.3\ntap LearningExpectations/Card/CloseButton\n"
                    "wait 0.3\ntap Option4\nwait 0.5\n" +
                    Shot("conversion", size) +
                    "tap ConversionData/Card/CloseButton\nwait 0.3\ntap MoreCategories\nwait 0.3\n"
                    "tap Category0\nwait 0.3\ntap Panel/Card/CloseButton\nwait 0.3\n",
                "progress");
        }
        // The console, kept on from the first shape on.
        Run(session, "wait 0.5\ntap OpenButton\nwait 0.5\n" + Shot("parents", size) + "targets\n", "parents");
        EXPECT_TRUE(Lists("BugReportButton") || Lists("CloseButton")) << out.str();
        // Category0 is tapped although the panel is open, because Option0 means another panel in
        // each category: the language in Category2, the popup tester in Category3. The last tap
        // closes the console again, which the check for OpenButton below needs.
        Run(session,
            "tap Category0\nwait 0.3\ntap Option0\nwait 0.5\n" + Shot("device", size) +
                "tap DeviceInfo/Card/CloseButton\nwait 0.5\ntap Panel/Card/CloseButton\nwait 0.3\n" +
                Shot("parents_closed", size) +
                "tap SettingsScreen/Close\nuntil game_selection_screen\nwait 1\ntap OpenButton\nwait 0.5\n" +
                Shot("menu", size) + "tap Panel/Card/CloseButton\nwait 0.3\n" + Shot("menu_closed", size) +
                "tap OpenButton\nwait 0.3\n" +
                "tap Panel/Card/CloseButton\nwait 0.3\ntap GameSelector_memory_cards/Content\nuntil level_started\n"
                "wait 1\ntap OpenButton\nwait 0.5\n" +
                Shot("game", size) + "tap Panel/Card/CloseButton\nwait 0.5\n" + Shot("game_closed", size) + "targets\n",
            "menu and game");
        EXPECT_TRUE(Lists("OpenButton"));
        // The other shapes end here, so the report is sent once and the level is skipped once in
        // the whole test.
        if (size != ConsoleShapes[0]) continue;
        // The analytics events beside the game.
        Run(session,
            "tap OpenButton\nwait 0.5\ntap Category0\nwait 0.3\ntap Option1\nwait 1\n" + Shot("analytics", size) +
                "targets\ntap AnalyticsEvents/Buttons/CloseButton\nwait 0.5\ntap Panel/Card/CloseButton\nwait 0.3\n",
            "analytics");
        // The targets were written while the events were still shown, before the tap that closes
        // them.
        EXPECT_TRUE(Lists("HideButton")) << out.str();
        // A bug report from the game, with no secret of the unlock in it.
        Run(session,
            "tap OpenButton\nwait 0.5\ntap BugReportButton\nwait 0.5\ntap BugReportForm/Card/Email\n"
            "type tester@example.org\ntap BugReportForm/Card/Description\ntype The cards did not turn\n"
            "tap BugReportForm/Card/SendButton\nwait 2\n" +
                Shot("report", size) + "tap BugReportForm/Card/CloseButton\nwait 0.5\n",
            "report");
        auto reports = server.BugReports();
        // Stops the test when the count is wrong, since reports[0] is read next and would lie
        // outside an empty list.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("The cards did not turn"), std::string::npos);
        // The second bracket asks for at least one entry: an empty log, written as [], would not
        // match.
        EXPECT_NE(reports[0].find(R"("console":[[)"), std::string::npos) << "the log went along";
        // The password was typed earlier in this same run, so the log sent along could have held
        // it. It has no character that JSON escapes, so a plain search would find it.
        EXPECT_EQ(reports[0].find(Password), std::string::npos) << reports[0];
        // The game's own option skips the level being played: the game starts its next level.
        Run(session,
            "tap OpenButton\nwait 0.5\ntap MoreCategories\nwait 0.3\ntap Category2\nwait 0.3\n" +
                Shot("game_options", size) + "tap Option0\nwait 0.5\n" + Shot("level", size) + "targets\n",
            "level panel");
        EXPECT_TRUE(Lists("NextLevelButton")) << out.str();
        Run(session,
            "tap ChangeGameLevel/Card/NextLevelButton\nuntil level_started\nwait 3\n" + Shot("next_level", size) +
                "targets\n",
            "next level");
        EXPECT_FALSE(Lists("NextLevelButton")) << "the panel went with the level it skipped";
        // The console's own button has to outlive the level, though the panel opened from it does
        // not.
        EXPECT_TRUE(Lists("OpenButton")) << out.str();
    }
}

// A first launch with development mode on: the console's skipper finishes the questionnaire at
// once, and chosen again once it is finished, does nothing.
TEST_F(DevelopmentConsoleTest, TheOnboardingSkipperFinishesTheOpenQuestionnaire) {
    {
        // Prepares the saved state the application will start from. The block ends the store's
        // life before the application is built on the same folder.
        engine::PreferenceStore store(folder);
        foundation::PlayerPrefs::Use(&store);
        foundation::PersistentData::SetFolder(folder);  // the onboarding's answers, the test's own
        // Unfinished answers make the launch open the questionnaire, which the first step below
        // waits for.
        core::onboarding::OnBoardingStorage().SetIsOnBoardingCompleted(false);
        core::development::Development::SetSavedState(true);
        // The preferences hold a pointer to the local store, so it is taken back before the store
        // goes out of scope; otherwise it would dangle. The data folder is likewise global and is
        // put back for whatever runs next.
        foundation::PlayerPrefs::Use(nullptr);
        foundation::PersistentData::SetFolder(std::nullopt);
        store.Flush();
    }
    // Development is reached through static calls, so a state left by an earlier test in this
    // process could otherwise stand in place of the one just saved.
    core::development::Development::Reset();
    glm::ivec2 size = ConsoleShapes[0];
    app::Application application(options, Offscreen(11));
    Session session(application, out);
    Run(session,
        "until onboarding_screen\nwait 1.5\ntap OpenButton\nwait 0.5\ntap Category3\nwait 0.3\n" +
            Shot("screens", size) + "tap Option1\nwait 3\ntap Panel/Card/CloseButton\nwait 1\n" +
            Shot("onboarding_skipped", size) + "targets\n",
        "skip");
    // Read while the application still stands, since the test's own store and folder were taken
    // away above.
    EXPECT_TRUE(core::onboarding::OnBoardingStorage().IsOnBoardingCompleted()) << out.str();
    EXPECT_NE(out.str().find("onboarding_complete"), std::string::npos) << "it reports a finished questionnaire";
    // No category is tapped here: Option1 is the skipper only because the panel opens again at
    // Category3, where the first run left it.
    Run(session, "tap OpenButton\nwait 0.5\ntap Option1\nwait 1\ntap Panel/Card/CloseButton\nwait 0.5\ntargets\n",
        "again");
    EXPECT_TRUE(Lists("OpenButton"));
}

// In a game, the language panel wipes every saved thing and starts the game again from the menu,
// its first-launch tutorial showing as on a first launch.
TEST_F(DevelopmentConsoleTest, TheGameLanguagePanelWipesTheDataAndStartsTheGameAgain) {
    {
        // Only development mode is saved this time, so the launch goes straight to the menu and
        // needs no password. As above, the store is detached before it is destroyed.
        engine::PreferenceStore store(folder);
        foundation::PlayerPrefs::Use(&store);
        core::development::Development::SetSavedState(true);
        foundation::PlayerPrefs::Use(nullptr);
        store.Flush();
    }
    core::development::Development::Reset();
    glm::ivec2 size = ConsoleShapes[0];
    app::Application application(options, Offscreen(11));
    Session session(application, out);
    Run(session,
        "until game_selection_screen\nwait 1\ntap GameSelector_memory_cards/Content\nuntil level_started\nwait 1\n"
        "tap OpenButton\nwait 0.5\ntap MoreCategories\nwait 0.3\ntap Category2\nwait 0.3\ntap Option1\nwait 0.5\n" +
            Shot("game_language", size) + "targets\n",
        "game language");
    EXPECT_TRUE(Lists("ClearDataAndRestartButton")) << out.str();
    // No game is tapped on the menu between the button and level_started, so the level can only
    // come from the panel starting the game again by itself.
    Run(session,
        "tap ChangeGameLanguage/Card/ClearDataAndRestartButton\nuntil level_started\nwait 2\n" +
            Shot("game_restarted", size) + "targets\n",
        "restart");
    EXPECT_FALSE(Lists("ClearDataAndRestartButton")) << "the panel went with the game scene";
    EXPECT_NE(out.str().find("game_started"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace driver
