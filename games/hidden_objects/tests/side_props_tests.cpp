#include "games/hidden_objects/side_props.hpp"

#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::hidden_objects {
namespace {

// A span slides in only as far as the view needs, from either side; one wider than the view stays
// where it is rather than cover the field.
TEST(HiddenObjectsSideProps, ASpanSlidesJustInsideTheView) {
    struct Case {
        float left, right, slide;
    };
    for (auto [left, right, slide] : {Case{4.5f, 5.5f, 0}, Case{4.5f, 6.5f, -0.5f}, Case{-7.0f, -5.0f, 1.0f},
                                      Case{3.0f, 16.0f, 0}, Case{-16.0f, -3.0f, 0}})
        EXPECT_FLOAT_EQ(SlideIntoView(left, right, -6, 6), slide) << left << " to " << right;
}

class HiddenObjectsSidePropsInAScene : public games::testing::DrawnSceneTest {};

// Under a parent grown with the view (as the location's picture is), the props stand inside a narrow
// view's edge, and go back to where they were authored once the view is wide enough.
TEST_F(HiddenObjectsSidePropsInAScene, TheGroupStandsInsideANarrowViewAndAsAuthoredInAWideOne) {
    auto& backdrop = Create("Backdrop");
    backdrop.GetTransform().SetLocalPosition({0.5f, 0, 0});
    backdrop.GetTransform().SetLocalScale(glm::vec3(1.25f));
    auto& group = Create("Right", &backdrop);
    group.GetTransform().SetLocalPosition({0, 1, 0});
    auto& props = group.AddComponent<SideProps>();
    props.SetExtent({4.0f, 6.0f});
    auto viewHalfWidth = [&](float halfWidth) {
        camera->SetOrthographicSize(halfWidth * ScreenSize.y / ScreenSize.x);
        Step();
    };
    viewHalfWidth(6);
    // The right end, 0.5 + 6 * 1.25 as authored, stands 0.1 inside the view's edge.
    EXPECT_NEAR(backdrop.GetTransform().TransformPoint(group.GetTransform().LocalPosition() + glm::vec3(6, 0, 0)).x,
                5.9f, 1e-4f);
    EXPECT_FLOAT_EQ(group.GetTransform().LocalPosition().y, 1);
    viewHalfWidth(9);
    EXPECT_EQ(group.GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
}

}  // namespace
}  // namespace games::hidden_objects
