/*
 * Launches the app on game selection, then plays a round trip by touch from a shelf into a game
 * and back. The second test records scroll positions before the tap and compares them after the
 * return, so its steps depend on their order. In between, it checks that the avatars' pictures are
 * let go while the game runs and are held again once the menu is back.
 */
#include "app/app_startup.hpp"
#include "app/menu_composition.hpp"
#include "app/testing/app_touch_test.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/window/window.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/scene/game_menu_button.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/game_selection/game_selection_views.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace app {
namespace {

class StartupMenuTest : public testing::AppTouchTest {
protected:
    void SetUp() override {
        AppTouchTest::SetUp();
        Launch(3);
    }
    // Searches the scenes in the manager's order and returns the first match, or null when none
    // has a T, so callers assert before using it.
    template <class T>
    static T* Find() {
        for (const auto& scene : engine::SceneManager::Current().Scenes())
            if (auto* found = scene->FindObjectOfType<T>()) return found;
        return nullptr;
    }
};

TEST_F(StartupMenuTest, AStartEndsOnGameSelection) {
    Steps(6);
    auto& menu = Menu();
    EXPECT_TRUE(menu.Entered());
    EXPECT_EQ(menu.FirstScreenFrom(), "FirstScreenLaunch");
    // The key may be absent, so this has to hold before the next line dereferences it.
    ASSERT_TRUE(menu.MainContext()->CurrentWindowKey());
    EXPECT_EQ(*menu.MainContext()->CurrentWindowKey(), engine::EnumKey(ui::core::ScreenType::GameSelection));
    ASSERT_TRUE(menu.GameSelection()->Header());
    // Every avatar a child can be given has its picture in the pack.
    auto* children = app->Startup().Menu().ChildrenData();
    ASSERT_TRUE(children);
    for (const auto& id : children->GetIconIds()) EXPECT_TRUE(children->GetIcon(id)) << id;
}

TEST_F(StartupMenuTest, AGameTappedOnItsShelfStartsAndLeavingItComesBackToTheSameView) {
    Steps(6);
    auto* selection = Menu().GameSelection();
    ASSERT_FALSE(selection->Selectors().empty());
    auto* view = selection->Selectors().front()->View();
    // Positions are kept as values, so they can still be compared after the menu has been left.
    glm::vec2 listBefore = selection->ScreenView()->ScrollRect().content->AnchoredPosition();
    auto* row = selection->Row("category_memory");
    ASSERT_TRUE(row);
    glm::vec2 rowBefore = row->ScrollRect().content->AnchoredPosition();

    Tap(view->Owner());
    Steps(5);
    ASSERT_TRUE(Find<games::Game>()) << "the game's scene is up";
    // What only the menu shows is not held while a game runs: the avatars' pictures among it.
    for (const char* avatar : {"sparky/sparky", "luna/luna", "jack/jack", "tofu/tofu"})
        EXPECT_FALSE(app->Content().KeepsPicture(avatar)) << avatar;
    auto* button = Find<games::GameMenuButton>();
    ASSERT_TRUE(button);
    // Waits up to 600 steps of 1/60, ten seconds in all, and stops early once the button is on.
    for (int frame = 0; frame < 600 && !button->IsOn(); ++frame) Steps(1 / 60.0f);
    // A drawn frame fits the canvases to the window, so the button's centre is asked for only
    // after it.
    app->Step(1 / 60.0f, true);
    TapAt(button->ScreenCentre(app->GetWindow().Size()));
    Steps(6);

    auto& menu = Menu();
    ASSERT_TRUE(menu.Entered());
    EXPECT_EQ(menu.FirstScreenFrom(), "MemoryCards");
    // Fetched anew, as are the header and row below, instead of relying on pointers taken before
    // the game ran.
    selection = menu.GameSelection();
    // The child's avatar is shown again, from a picture that is there to draw.
    ASSERT_TRUE(selection->Header());
    auto* icon = selection->Header()->profileIcon.TryGet();
    ASSERT_TRUE(icon && icon->sprite);
    // A sprite can be set while its texture's storage is gone, so the storage is checked
    // separately.
    EXPECT_FALSE(icon->sprite->SourceTexture()->StorageFreed());
    EXPECT_TRUE(app->Content().KeepsPicture("sparky/sparky"));
    EXPECT_EQ(selection->ScreenView()->ScrollRect().content->AnchoredPosition(), listBefore);
    ASSERT_TRUE(selection->Row("category_memory"));
    EXPECT_EQ(selection->Row("category_memory")->ScrollRect().content->AnchoredPosition(), rowBefore);
}

}  // namespace
}  // namespace app
