// The screens of a first launch at 4:3, 16:9 and 21:9: game selection lies whole on the screen,
// its buttons on top and Tibo uncovered, and so do the questionnaire's pages and the account cards
// they open, in portrait, at 3:4, 9:16 and 9:21; and the check that says so fails on each kind of
// fault.
#include "app/testing/app_folder_test.hpp"
#include "cmake/build_tree.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace driver {
namespace {

const glm::ivec2 Shapes[] = {{1024, 768}, {1280, 720}, {2520, 1080}};

class ScreenShapesTest : public app::testing::AppFolderTest {
protected:
    std::ostringstream out;
};

TEST_F(ScreenShapesTest, EachQuestionnairePageAndGameSelectionFitEveryShape) {
    for (glm::ivec2 size : Shapes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        options.width = size.x;
        options.height = size.y;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        int pages = 0;
        session.onboardingPageShown = [&](const std::string& page) {
            ++pages;
            auto faults = FindLayoutFaults(engine::EventSystem::Current());
            EXPECT_TRUE(faults.empty()) << "page " << page << Describe(faults);
        };
        session.Onboard();
        EXPECT_GE(pages, 10);
        session.Wait(2);
        auto faults = FindLayoutFaults(engine::EventSystem::Current(), {.required = {"AdjustGames"}});
        EXPECT_TRUE(faults.empty()) << "game selection" << Describe(faults);
    }
}

// The questionnaire's tour with the account pages, served as the remote settings: its greeting's
// sign-in link opens the sign-in card, whose forgotten-password link opens the restore card, and its
// sign-up page holds the sign-up card, whose link opens sign-in over that page.
TEST_F(ScreenShapesTest, TheQuestionnairesAccountCardsFitEveryPortraitShape) {
    std::ifstream tour(pello::build_tree::Source() /
                       "screens/onboarding/content/resources/onboarding/tours/extras.json");
    backend::BackendServer server;
    server.SetRemoteSettings(nlohmann::json{{"values", nlohmann::json::parse(tour)}}.dump());
    server.Start();
    options.backendUrl = server.Url();
    // Over the greeting the cards are the page's business alone: its own buttons are veiled.
    struct Step {
        const char* name;
        const char* script;
        bool veilsThePage;
    };
    const Step steps[] = {
        {"sign in", "until onboarding_screen\nwait 1.5\npage\nwait 1.5\ntap SignIn\nuntil sign_in_screen\nwait 1\n",
         true},
        {"restore", "tap ForgotPassword\nuntil forgot_password_screen\nwait 1\n", true},
        {"sign up",
         "tap AuthCard/Card/Back\nwait 1\ntap AuthCard/Card/Back\nwait 1\npage\nuntil sign_up_screen\nwait 1\n", false},
        {"sign in over sign up", "tap SignInLink\nuntil sign_in_screen from=SignUp\nwait 1\n", true},
    };
    for (glm::ivec2 size : Shapes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        options.width = size.x;
        options.height = size.y;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        for (const auto& step : steps) {
            session.Run(ParseScript(step.script, step.name), step.name);
            auto faults = FindLayoutFaults(engine::EventSystem::Current(), {.required = {"Email", "Authenticate"}});
            EXPECT_TRUE(faults.empty()) << step.name << Describe(faults);
            auto targets = engine::FindTouchTargets(engine::EventSystem::Current());
            bool pageTouchable = std::ranges::any_of(targets, [](const engine::TouchTarget& target) {
                return target.path.starts_with("Screens/OnboardingScreen/");
            });
            EXPECT_EQ(pageTouchable, !step.veilsThePage) << step.name;
        }
    }
    server.Stop();
}

class LayoutFaultsTest : public LaterLaunchTest {
protected:
    static engine::RectTransform& Rect(const std::string& path) {
        auto* object = engine::SceneManager::Current().ActiveScene().Find(path);
        if (!object) throw std::runtime_error("no " + path);
        return *object->GetComponent<engine::RectTransform>();
    }
    static bool Names(const std::vector<LayoutFault>& faults, const std::string& pathEnd, const std::string& what) {
        return std::any_of(faults.begin(), faults.end(), [&](const LayoutFault& fault) {
            return fault.path.ends_with(pathEnd) && fault.what.find(what) != std::string::npos;
        });
    }
};

// Game selection spoiled one way at a time: the check names the fault, and only once it is made.
TEST_F(LayoutFaultsTest, TheCheckNamesAButtonOffTheScreenARowStoppingShortACoveredTileAndACutTibo) {
    constexpr auto Screen = "Screens/GameSelectionScreen";
    const std::string header = std::string(Screen) + "/Scenery/List/Viewport/Content/GameSelectionHeader";
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string pathEnd;
        std::string what;
    };
    const Case cases[] = {
        {"the lock past the right edge", [&] { Rect(header + "/Buttons").SetAnchoredPosition({60, 0}); }, "ParentZone",
         "off the right edge"},
        {"a row that stops short of the right edge",
         [&] {
             for (auto* scroll : engine::SceneManager::Current().ActiveScene().FindObjectsOfType<engine::ScrollRect>())
                 if (scroll->horizontal && scroll->Owner().Name() == "Scroll") {
                     auto& rect = *scroll->Owner().GetComponent<engine::RectTransform>();
                     rect.SetSizeDelta(rect.SizeDelta() - glm::vec2(300, 0));
                 }
         },
         "Content", "cut by its row, which stops"},
        {"the profile under the parents' button", [&] { Rect(header + "/Buttons").SetAnchoredPosition({-1050, 0}); },
         "Profile", "under"},
        {"Tibo half off the top", [&] { Rect(std::string(Screen) + "/Tibo").SetAnchoredPosition({-172, -60}); }, "Tibo",
         "off the top edge"},
    };
    options.width = 1280;
    options.height = 720;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        Run(session, "until game_selection_screen\nwait 2\n", "open");
        ASSERT_FALSE(Names(FindLayoutFaults(engine::EventSystem::Current()), c.pathEnd, c.what));
        c.spoil();
        session.Wait(0.5);
        auto faults = FindLayoutFaults(engine::EventSystem::Current());
        EXPECT_TRUE(Names(faults, c.pathEnd, c.what)) << Describe(faults);
    }
}

// Tibo walked off the screen is not shown, so nothing of him is cut: the check leaves him out.
TEST_F(LayoutFaultsTest, ATiboWhollyOffTheScreenIsLeftOutOfTheCheck) {
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 2\n", "open");
    Rect("Screens/GameSelectionScreen/Tibo").SetAnchoredPosition({3000, 0});
    session.Wait(0.5);
    auto faults = FindLayoutFaults(engine::EventSystem::Current());
    EXPECT_FALSE(Names(faults, "Tibo", "")) << Describe(faults);
}

// A hidden screen draws nothing: at 21:9 the content survey's proposal over the parents' zone has
// its close button where game selection's Tibo stands, and he is not there to be covered.
TEST_F(LayoutFaultsTest, AScreenHiddenUnderTheZoneLeavesItsTiboOutOfTheCheck) {
    app::testing::SetSurveyStatus(folder, ParentsContentSurveyId, core::conditions::SurveyStatus::None);
    options.width = 2520;
    options.height = 1080;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session,
        "until game_selection_screen\nwait 1\ntap ParentZone\nwait 1\n" + YearTaps(30) +
            "until proposal_screen flow_id=" + ParentsContentSurveyId + "\nwait 1\n",
        "zone");
    auto faults = FindLayoutFaults(engine::EventSystem::Current(), {.required = {"CloseButton"}});
    EXPECT_TRUE(faults.empty()) << Describe(faults);
}

// The children's panel lies on a backdrop that closes it when the dimmed rest is tapped: the panel
// over that backdrop is what is meant, and it fits.
TEST_F(LayoutFaultsTest, APanelOverTheBackdropThatClosesItFits) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\ntap Profile\nuntil active_child_overlay\nwait 1\n", "panel");
    auto faults = FindLayoutFaults(engine::EventSystem::Current(), {.required = {"CloseOverlay", "Dismiss"}});
    EXPECT_TRUE(faults.empty()) << Describe(faults);
}

}  // namespace
}  // namespace driver
