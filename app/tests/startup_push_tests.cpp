// A tapped push that starts the app: a game with its levels opens the game; a push that names no
// playable game opens game selection; a screen push opens the menu only on the screens allowed.
#include "app/application.hpp"
#include "app/testing/returning_user.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/window/window.hpp"
#include "games/framework/games_launch.hpp"
#include "menu/entry/menu_scene.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace app {
namespace {

class StartupPushTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-push-{}", ::getpid());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The scene the app shows six seconds after it was opened through the push, and the menu's window.
    std::pair<std::string, std::string> OpenedBy(const std::string& data) {
        AppOptions options;
        options.dataFolder = folder;
        // A later launch: the questionnaire was finished before, so the menu opens at game selection.
        app::testing::FinishOnboarding(folder);
        options.push = fmt::format(R"({{"id": "p1", "opened": true, "data": {}}})", data);
        Application app(options,
                        {.offscreen = true, .steppedClock = true, .seed = 3, .contentFolder = PELLO_CONTENT_FOLDER});
        for (float t = 0; t < 6; t += 1 / 60.0f) app.Step(1 / 60.0f, false);
        auto& scene = engine::SceneManager::Current().ActiveScene();
        std::string window;
        for (const auto& root : scene.Roots())
            if (auto* menu = root->GetComponent<menu::entry::EntryMenuController>())
                if (auto key = menu->MainContext()->CurrentWindowKey()) window = key->Name();
        return {scene.Name(), window};
    }

    std::filesystem::path folder;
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

}  // namespace
}  // namespace app
