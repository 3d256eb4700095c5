// A tapped push that starts the app: a game with its levels opens the game; a push that names no
// playable game opens game selection; a screen push opens the menu only on the screens allowed.
#include "app/app_startup.hpp"
#include "app/application.hpp"
#include "app/testing/app_folder_test.hpp"
#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/window/window.hpp"
#include "games/framework/launch/games_launch.hpp"
#include "integrations/notifications/push_messaging.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/handlers/notification_handlers.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace app {
namespace {

class StartupPushTest : public testing::AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        FinishOnboarding();
    }

    static std::string Push(const std::string& id, const std::string& data) {
        return fmt::format(R"({{"id": "{}", "opened": true, "data": {}}})", id, data);
    }
    // The active scene after `seconds`, and the menu's window when it is the menu.
    static std::pair<std::string, std::string> ShownAfter(Application& app, float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) app.Step(1 / 60.0f, false);
        auto& scene = engine::SceneManager::Current().ActiveScene();
        std::string window;
        for (const auto& root : scene.Roots())
            if (auto* menu = root->GetComponent<menu::entry::EntryMenuController>())
                if (auto key = menu->MainContext()->CurrentWindowKey()) window = key->Name();
        return {scene.Name(), window};
    }
    // What the app shows six seconds after it was opened through the push.
    std::pair<std::string, std::string> OpenedBy(const std::string& data) {
        AppOptions pushed = options;
        pushed.push = Push("p1", data);
        Application app(pushed, Offscreen());
        return ShownAfter(app, 6);
    }
};

TEST_F(StartupPushTest, APushOpensItsGameOrAnAllowedScreenAndAnythingElseEndsOnGameSelection) {
    struct Case {
        const char* data;
        std::pair<std::string, std::string> shown;
    };
    const std::vector<Case> cases{
        {R"({"game_id": "memory_cards", "level_ids": "shapes,,nope"})", {"MemoryCards", ""}},
        {R"({"game_id": "memory_cards", "level_ids": " shapes"})", {"MenuScene", "GameSelection"}},
        {R"({"game_id": "no_such_game", "level_ids": "shapes"})", {"MenuScene", "GameSelection"}},
        {R"({"screen_to_open": "GameSelection"})", {"MenuScene", "GameSelection"}},
        {R"({"screen_to_open": "Settings"})", {"MenuScene", "GameSelection"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(OpenedBy(c.data), c.shown);
    }
}

TEST_F(StartupPushTest, APushReachingTheRunningAppIsHandledByTheProjectsHandlersGameLaunchFirst) {
    Application app(options, Offscreen());
    ASSERT_EQ(ShownAfter(app, 6), (std::pair<std::string, std::string>{"MenuScene", "GameSelection"}));
    auto handlers = app.Startup().Container().ResolveAll<std::shared_ptr<integrations::INotificationHandler>>();
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_TRUE(dynamic_cast<menu::handlers::GamesLaunchNotificationHandler*>(handlers[0].get()));
    EXPECT_TRUE(dynamic_cast<menu::handlers::ScreenOpenNotificationHandler*>(handlers[1].get()));

    // Naming both, the game launch takes it; from inside the game a screen push brings the menu back.
    integrations::LocalPushMessaging::Deliver(integrations::PushMessage::FromJson(
        Push("p2", R"({"game_id": "memory_cards", "level_ids": "shapes", "screen_to_open": "GameSelection"})")));
    EXPECT_EQ(ShownAfter(app, 6).first, "MemoryCards");
    integrations::LocalPushMessaging::Deliver(
        integrations::PushMessage::FromJson(Push("p3", R"({"screen_to_open": "GameSelection"})")));
    EXPECT_EQ(ShownAfter(app, 6), (std::pair<std::string, std::string>{"MenuScene", "GameSelection"}));
}

}  // namespace
}  // namespace app
