/*
 * Checks a rect sized from a reference, a scale chosen by aspect ratio, and the life of the static
 * busy overlay. The first two are plain calculations, called directly with their inputs. The
 * overlay test swaps in a recipe for the real asset and counts how often it is made, so the static
 * view and asset system must be reset before the test ends.
 */
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "services/assets/assets_system.hpp"
#include "ui/core/testing/test_assets.hpp"
#include "ui/tools/processing_view.hpp"
#include "ui/tools/responsive_rect.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

class SmallToolsTest : public engine::testing::TweenSceneTest {};

TEST_F(SmallToolsTest, AResponsiveRectGrowsWithItsReferenceWithinItsBounds) {
    auto& root = Create("Root");
    root.AddComponent<engine::RectTransform>().SetRootSize({1000, 1000});
    auto rect = [&](const char* name) -> engine::RectTransform& {
        auto& object = scenes->ActiveScene().CreateObject(name, &root);
        return object.AddComponent<engine::RectTransform>();
    };
    auto& reference = rect("Reference");
    auto& target = rect("Target");
    auto& responsive = root.AddComponent<ResponsiveRect>();
    responsive.referenceRect = &reference;
    responsive.targetRect = &target;
    responsive.targetScaleDelta = {0.5f, 2};
    responsive.targetMinSize = {100, 50};
    responsive.targetMaxSize = {400, 300};
    // The size is the minimum plus the reference's growth times the delta, kept within the bounds.
    // A reference of 300 by 60 gives 100 + 100 * 0.5 = 150 and 50 + 20 * 2 = 90. One of 2000 by
    // 400 would give 1000 by 770 and is cut to 400 by 300.
    responsive.referenceInitialSize = {200, 40};
    struct Case {
        glm::vec2 reference, target;
    };
    for (auto [referenceSize, expected] : {Case{{100, 10}, {100, 50}},        // smaller than at first: the minimum
                                           Case{{300, 60}, {150, 90}},        // grows by the deltas
                                           Case{{2000, 400}, {400, 300}}}) {  // capped
        reference.SetSizeDelta(referenceSize);
        responsive.Resize();
        EXPECT_EQ(target.Rect().Size(), expected);
    }
}

TEST_F(SmallToolsTest, AnElementScalesBetweenItsPairsByTheAspect) {
    AspectScalePair small{4.0f / 3, 0.8f}, big{2, 1.2f};
    EXPECT_FLOAT_EQ(UIElementInterpolatingAspectScaler::Interpolate(small, big, 4.0f / 3), 0.8f);
    // 5:3 lies halfway between 4:3 and 2, so the scale is halfway between 0.8 and 1.2.
    EXPECT_FLOAT_EQ(UIElementInterpolatingAspectScaler::Interpolate(small, big, 5.0f / 3), 1.0f);
    EXPECT_FLOAT_EQ(UIElementInterpolatingAspectScaler::Interpolate(small, big, 3), 1.2f);  // clamped
    // Portrait compares the inverse: 3:4 stands where 4:3 does.
    EXPECT_FLOAT_EQ(UIElementInterpolatingAspectScaler::Interpolate(small, big, 3.0f / 4), 0.8f);
}

TEST_F(SmallToolsTest, TheBusyOverlayIsMadeOnceAndReleasedByHide) {
    auto instantiater = engine::New<ui::testing::RecipeInstantiater>();
    instantiater->recipes[std::string(ProcessingView::AssetKey)] = [](engine::SceneObject& object) {
        // The recipe leaves the canvas disabled and the object inactive, so the later checks prove
        // that Show turns the overlay on.
        object.AddComponent<engine::Canvas>().SetEnabled(false);
        object.SetActive(false);
    };
    ui::testing::InitializeTestAssets(engine::New<ui::testing::HeldAssetsLoader>(), instantiater);
    ProcessingView::Hide();  // nothing up: nothing happens
    ProcessingView::Show();
    // A second Show while the overlay is up must reuse it: the recipe still counts one.
    ProcessingView::Show();
    ASSERT_EQ(instantiater->made.size(), 1u);
    auto overlays = scenes->ActiveScene().FindObjectsOfType<engine::Canvas>();
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_TRUE(overlays[0]->Enabled());
    EXPECT_TRUE(ProcessingView::IsShown());
    ProcessingView::Hide();
    Frames(1);
    EXPECT_FALSE(ProcessingView::IsShown());
    EXPECT_TRUE(scenes->ActiveScene().FindObjectsOfType<engine::Canvas>(true).empty());
    ProcessingView::Show();
    // The count rises to 2 because Hide let the first overlay go; one kept for reuse would leave
    // it at 1.
    EXPECT_EQ(instantiater->made.size(), 2u);
    // The fixture has no teardown of its own, so the test clears both statics here, the overlay
    // before the asset system it came from.
    ProcessingView::Reset();
    services::assets::AssetsSystem::Reset();
}

}  // namespace
}  // namespace ui::tools
