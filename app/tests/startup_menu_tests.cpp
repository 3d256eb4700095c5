#include "app/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/window/window.hpp"
#include "menu/entry/menu_scene.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace app {
namespace {

class StartupMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-menu-{}", ::getpid());
        std::filesystem::remove_all(folder);
        options.dataFolder = folder;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    static Environment Stepped() {
        return {.offscreen = true, .steppedClock = true, .seed = 3, .contentFolder = PELLO_CONTENT_FOLDER};
    }
    static void Steps(Application& app, float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) app.Step(1 / 60.0f, false);
    }
    static menu::entry::EntryMenuController* Menu() {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        for (const auto& root : scene.Roots())
            if (auto* menu = root->GetComponent<menu::entry::EntryMenuController>()) return menu;
        return nullptr;
    }
    std::filesystem::path folder;
    AppOptions options;
};

TEST_F(StartupMenuTest, AStartEndsOnGameSelection) {
    Application app(options, Stepped());
    Steps(app, 6);
    auto* menu = Menu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->Entered());
    EXPECT_EQ(menu->FirstScreenFrom(), "FirstScreenLaunch");
    ASSERT_TRUE(menu->MainContext()->CurrentWindowKey());
    EXPECT_EQ(*menu->MainContext()->CurrentWindowKey(), engine::EnumKey(ui::core::ScreenType::GameSelection));
    ASSERT_TRUE(menu->GameSelection()->Header());
}

}  // namespace
}  // namespace app
