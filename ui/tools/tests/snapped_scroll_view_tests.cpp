#include "engine/scene/scene_object.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/tools/snapped_scroll_view.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

class SnappedScrollViewTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        TweenSceneTest::SetUp();
        root = &Create("Canvas");
        root->AddComponent<engine::Canvas>().Fit({720, 1280});
    }
    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        auto& object = scenes->ActiveScene().CreateObject(name, &parent);
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    engine::SceneObject* root = nullptr;
};

TEST_F(SnappedScrollViewTest, TheSnappedScrollRestsOnOneItemAndADragMovesOnOnlyWhenFarEnough) {
    auto& viewport = Child(*root, "Viewport");
    auto& content = Child(viewport, "Content");
    for (int i = 0; i < 3; ++i)
        Child(content, "Item" + std::to_string(i))
            .RequireComponent<engine::RectTransform>()
            .SetAnchoredPosition({400.0f * i, 0});
    auto& scroll = viewport.AddComponent<SnappedScrollView>();
    scroll.content = &content.RequireComponent<engine::RectTransform>();
    std::vector<std::pair<int, float>> snaps;
    scroll.ScrollSnapChanged.Add([&](int32_t index, float duration) { snaps.emplace_back(index, duration); });
    auto& rect = *scroll.content;
    scroll.SetContentItem(5, 0, {}, true);
    EXPECT_EQ(scroll.SelectedIndex(), 2);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, -800);
    scroll.SetContentItem(1, 800, {}, false);
    RunFor(0.6f, 1.0f / 60);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, -400);
    EXPECT_EQ(snaps, (std::vector<std::pair<int, float>>{{2, 0}}));

    engine::PointerEventData drag;
    struct Case {
        float moved;
        int index;
    };
    for (auto [moved, index] : std::vector<Case>{{-30, 1}, {-100, 2}, {150, 1}}) {
        scroll.OnBeginDrag(drag);
        rect.SetAnchoredPosition({rect.AnchoredPosition().x + moved, 0});
        scroll.OnEndDrag(drag);
        EXPECT_EQ(snaps.back().first, index) << moved;
        RunFor(1, 1.0f / 60);
    }
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, -400);
}

}  // namespace
}  // namespace ui::tools
