/*
 * Takes an item list through its life in one test: choosing a grid cell size by screen ratio,
 * adding, focusing and removing items, and returning the content to its start. A second list on
 * the same grid shows the case without a matching ratio, and a separate scroll view shows fixed
 * scrollbar handles. Screen size and orientation come from providers installed globally, so they
 * are set before any of this and reset at the end.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "ui/tools/item_selection.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

// A ratio of 1600 / 900 = 1.778, against which the size entries below are compared.
class WideScreen final : public foundation::IScreenSizeProvider {
public:
    float GetWidth() override { return 1600; }
    float GetHeight() override { return 900; }
};
// Reports one fixed orientation and ignores attempts to change it.
class Landscape final : public foundation::IScreenOrientationProvider {
public:
    foundation::ScreenOrientation GetScreenOrientation() override {
        return foundation::ScreenOrientation::LandscapeLeft;
    }
    void SetOrientation(foundation::ScreenOrientation) override {}
};

TEST(ItemSelectionTest, TheGridTakesTheLastCellSizeOfTheScreensRatioAndItemsGoUnderTheContent) {
    foundation::ScreenUtils::SetProviders(std::make_shared<WideScreen>(), std::make_shared<Landscape>());
    engine::Runtime runtime(engine::New<engine::SteppedClock>());
    {
        engine::SceneManager scenes(runtime);
        auto& scene = scenes.ActiveScene();
        auto& view = scene.CreateObject("Scroll");
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        auto& contentObject = scene.CreateObject("Content", &view);
        auto& content = contentObject.AddComponent<engine::RectTransform>();
        // Set before Initialize, as this is the position that ResetContentPosition has to bring
        // back.
        content.SetAnchoredPosition({0, 40});
        auto& grid = contentObject.AddComponent<engine::GridLayoutGroup>();
        scroll.content = &content;
        auto& items = view.AddComponent<ItemScroll>();
        items.scrollRect = &scroll;
        items.contentGroupLayout = &grid;
        // The ratios are 1.778, 1.333 and 1.739. The first and the third both count as near the
        // screen's 1.778, and the later entry wins even though the first is exact, so the order of
        // the list matters.
        items.sizes = {{{16, 9}, {200, 200}}, {{4, 3}, {150, 150}}, {{16, 9.2f}, {220, 180}}};

        auto& early = scene.CreateObject("Early").AddComponent<engine::RectTransform>();
        items.AddItem(early);
        items.Initialize();
        EXPECT_TRUE(items.Views.empty());  // added before: dropped
        EXPECT_EQ(grid.cellSize, glm::vec2(220, 180));

        auto& card = scene.CreateObject("Card").AddComponent<engine::RectTransform>();
        // Inactive and scaled by three, so the checks can show that AddItem activates the item and
        // sets its scale to one, besides moving it under the content.
        card.Owner().SetActive(false);
        card.Owner().GetTransform().SetLocalScale({3, 3, 3});
        items.AddItem(card);
        EXPECT_EQ(card.Owner().Parent(), &contentObject);
        EXPECT_TRUE(card.Owner().ActiveSelf());
        EXPECT_EQ(card.Owner().GetTransform().LocalScale(), glm::vec3(1));

        // Starts at -1, which is no valid index, so that 0 can only come from the event.
        int focused = -1;
        items.OnFocusedItemChanged.Add([&](int index) { focused = index; });
        items.SetItemInFocus(0);
        EXPECT_EQ(focused, 0);
        items.RemoveItem(card);
        EXPECT_TRUE(items.Views.empty());

        content.SetAnchoredPosition({0, -300});
        // The reset must clear the velocity too, or the scroll would carry the content away from
        // its restored position.
        scroll.SetVelocity({0, 50});
        items.ResetContentPosition();
        EXPECT_EQ(content.AnchoredPosition(), glm::vec2(0, 40));
        EXPECT_EQ(scroll.Velocity(), glm::vec2(0));

        // No entry near the ratio: the grid keeps its size.
        auto& other = view.AddComponent<ItemScroll>();
        // The grid still has 220 x 180 from the first list, so a size of its own is needed to show
        // that nothing was written. The only entry has ratio 1.333, too far from 1.778 to match.
        grid.cellSize = {90, 90};
        other.scrollRect = &scroll;
        other.contentGroupLayout = &grid;
        other.sizes = {{{4, 3}, {150, 150}}};
        other.Initialize();
        EXPECT_EQ(grid.cellSize, glm::vec2(90, 90));

        // Handles keep their size whatever the content says, on the axes that scroll.
        auto& fixedObject = scene.CreateObject("Fixed");
        auto& fixed = fixedObject.AddComponent<FixedHandlerSizeScrollRect>();
        auto& bar = scene.CreateObject("Bar", &fixedObject).AddComponent<engine::Scrollbar>();
        // Only the vertical bar is set, and its layout pass is called directly, without waiting
        // for a frame.
        fixed.verticalScrollbar = &bar;
        fixed.verticalHandlerSize = 0.35f;
        fixed.SetLayoutVertical();
        EXPECT_FLOAT_EQ(bar.Size(), 0.35f);
    }
    engine::ReleaseQueue::Drain();
    foundation::ScreenUtils::Reset();
}

}  // namespace
}  // namespace ui::tools
