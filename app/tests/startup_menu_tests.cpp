#include "app/app_startup.hpp"
#include "app/application.hpp"
#include "app/menu_composition.hpp"
#include "app/testing/returning_user.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/window/window.hpp"
#include "games/framework/game_base.hpp"
#include "games/framework/game_menu_button.hpp"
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
        // A later launch: the questionnaire was finished before, so the menu opens at game selection.
        app::testing::FinishOnboarding(folder);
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
    template <class T>
    static T* Find() {
        for (const auto& scene : engine::SceneManager::Current().Scenes())
            if (auto* found = scene->FindObjectOfType<T>()) return found;
        return nullptr;
    }
    // A press held for two frames, at a point of the window (pixels from the top left).
    static void Tap(Application& app, glm::vec2 at) {
        app.GetWindow().QueueTouch(engine::TouchPhase::Began, 1, at);
        Steps(app, 2 / 60.0f);
        app.GetWindow().QueueTouch(engine::TouchPhase::Ended, 1, at);
        Steps(app, 2 / 60.0f);
    }
    static glm::vec2 CentreOf(Application& app, engine::SceneObject& object) {
        // The canvases fit the window when a frame is drawn.
        app.Step(1 / 60.0f, true);
        auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
        glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
        return {centre.x, static_cast<float>(app.GetWindow().Size().y) - centre.y};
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
    // Every avatar a child can be given has its picture in the pack.
    auto* children = app.Startup().Menu().ChildrenData();
    ASSERT_TRUE(children);
    for (const auto& id : children->GetIconIds()) EXPECT_TRUE(children->GetIcon(id)) << id;
}

TEST_F(StartupMenuTest, AGameTappedOnItsShelfStartsAndLeavingItComesBackToTheSameView) {
    Application app(options, Stepped());
    Steps(app, 6);
    auto* selection = Menu()->GameSelection();
    ASSERT_FALSE(selection->Selectors().empty());
    auto* view = selection->Selectors().front()->View();
    glm::vec2 listBefore = selection->ScreenView()->ScrollRect().content->AnchoredPosition();
    auto* row = selection->Row("category_memory");
    ASSERT_TRUE(row);
    glm::vec2 rowBefore = row->ScrollRect().content->AnchoredPosition();

    Tap(app, CentreOf(app, view->Owner()));
    Steps(app, 5);
    ASSERT_TRUE(Find<games::Game>()) << "the game's scene is up";
    auto* button = Find<games::GameMenuButton>();
    ASSERT_TRUE(button);
    for (int frame = 0; frame < 600 && !button->IsOn(); ++frame) Steps(app, 1 / 60.0f);
    app.Step(1 / 60.0f, true);
    // The button's centre is in pixels from the bottom left; the flip is its own inverse.
    Tap(app, app.GetWindow().ToBottomLeft(button->ScreenCentre(app.GetWindow().Size())));
    Steps(app, 6);

    auto* menu = Menu();
    ASSERT_TRUE(menu && menu->Entered());
    EXPECT_EQ(menu->FirstScreenFrom(), "MemoryCards");
    selection = menu->GameSelection();
    EXPECT_EQ(selection->ScreenView()->ScrollRect().content->AnchoredPosition(), listBefore);
    ASSERT_TRUE(selection->Row("category_memory"));
    EXPECT_EQ(selection->Row("category_memory")->ScrollRect().content->AnchoredPosition(), rowBefore);
}

}  // namespace
}  // namespace app
