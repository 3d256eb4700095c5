/*
 * Places objects by zone, row, screen aspect and screen edge, then lets moving decorations run and
 * samples their transforms. The placement tests call a component and read the result at once,
 * while the motion test advances the clock between checks. Its decorations share one scene, so
 * time spent on a later one also passes for those made before it. Expected values follow from the
 * sizes and speeds set in each test.
 */
#include "engine/scene_render/shape_renderer.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/elements/fun/object_transformers.hpp"
#include "games/elements/fun/spawn_zone.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace games::fun {
namespace {

using PlacementTest = games::testing::DrawnSceneTest;

// The zone remembers the points it hands out and measures new ones against them, until ResetData
// forgets them.
TEST_F(PlacementTest, ASpawnZoneKeepsItsPointsApartWhileItCan) {
    auto& zone = Create("Zone").AddComponent<SpawnZone>();
    zone.SetZone({4, 2}, 0.8f, true);
    std::vector<glm::vec2> points;
    for (int i = 0; i < 5; ++i) points.push_back(zone.GetRandomPoint());
    for (size_t i = 0; i < points.size(); ++i) {
        // The 4 x 2 zone is centred on the origin, so x stays within 2 and y within 1.
        EXPECT_LE(std::abs(points[i].x), 2);
        EXPECT_LE(std::abs(points[i].y), 1);
        for (size_t j = 0; j < i; ++j) EXPECT_GE(glm::distance(points[i], points[j]), 0.8f);
    }
    zone.ResetData();
    EXPECT_TRUE(zone.PreviousSpawnPoints().empty());

    // A zone too small for the distance still answers, after its last draw.
    zone.SetZone({0.1f, 0.1f}, 5, false);
    // The zone's diagonal is about 0.14, so no second point can be 5 away from the first. The
    // second call still returns, but one point is all that is remembered.
    zone.GetRandomPoint();
    zone.GetRandomPoint();
    EXPECT_EQ(zone.PreviousSpawnPoints().size(), 1u);

    zone.SetZone({4, 2}, 0, false);
    auto edge = zone.GetEvenlyDistributedPointOnHorizontalAxis(1);
    ASSERT_EQ(edge.size(), 1u);
    // A single point is put at the left edge, -4 / 2 = -2, and not in the middle.
    EXPECT_FLOAT_EQ(edge[0].x, -2);
}

TEST_F(PlacementTest, ARowLaysOutItsActiveChildrenByTheirWidths) {
    auto& row = Create("Row");
    for (float radius : {0.5f, 0.25f, 0.5f})
        Create("Star", &row).AddComponent<engine::ShapeRenderer>().SetDisc({0, 0}, radius, glm::vec4(1));
    row.Child(1).SetActive(false);
    auto& layout = row.AddComponent<WorldHorizontalLayout>();
    layout.UpdateLayout();
    // The two active discs are 1 wide. Their centres are 1.5 apart, the two radii of 0.5 plus a
    // gap of 0.5, as the hidden middle disc takes no room.
    EXPECT_NEAR(row.Child(0).GetTransform().LocalPosition().x, 1.0f, 0.02f);
    EXPECT_NEAR(row.Child(2).GetTransform().LocalPosition().x, 2.5f, 0.02f);
}

TEST_F(PlacementTest, SpacingFollowsTheAspectWithinTheMatches) {
    auto& object = Create("Row");
    object.AddComponent<engine::RectTransform>();
    auto& group = object.AddComponent<engine::HorizontalLayoutGroup>();
    auto& spacer = object.AddComponent<InterpolatingLayoutGroupSpacer>();
    spacer.SetMatches({1.33f, 10}, {2.165f, 30});
    struct Case {
        float aspect, spacing;
    };
    // 1.7475 is halfway between the two matched aspects, so it gives the halfway spacing of 20.
    // 3.0 and 1.0 lie outside them and take the nearer match's spacing instead of extrapolating.
    for (Case c : {Case{1.33f, 10}, Case{1.7475f, 20}, Case{3.0f, 30}, Case{1.0f, 10}}) {
        spacer.UpdateSpacing(c.aspect);
        EXPECT_NEAR(group.spacing, c.spacing, 1e-3f) << c.aspect;
    }
}

TEST_F(PlacementTest, APinnedObjectKeepsItsDistanceFromItsEdge) {
    CameraBounds bounds = GetBounds(*camera, ScreenSize);
    EXPECT_FLOAT_EQ(bounds.Top(), 1.8f);
    EXPECT_FLOAT_EQ(bounds.Right(), 3.2f);
    auto& object = Create("Sun");
    // The position has to be set before the component is added, because adding it pins the object
    // at once, from where it then stands.
    object.GetTransform().SetLocalPosition({1, 4, 5});
    // Created, it pins itself to the top of the main camera's view, for a reference half-height of 5.
    auto& setter = object.AddComponent<AspectPositionSetter>();
    // y = 4 is 1 below the reference top of 5, and 1 below the view's top of 1.8 is 0.8.
    EXPECT_NEAR(object.GetTransform().Position().y, 0.8f, 1e-5f);
    EXPECT_EQ(object.GetTransform().Position().z, 0);
    object.GetTransform().SetLocalPosition({1, 4, 5});
    setter.pinTo = BordersType::Left;
    setter.Pin(bounds);
    // The 6 is x = 1 measured from -5. That far in from the left edge at -3.2 is 2.8, and the
    // expected x is half of it, 1.4.
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, (-3.2f + 6) / 2);
}

TEST_F(PlacementTest, TransformersKeepDecorationsMoving) {
    auto& swing = Create("Swing");
    auto& swinger = swing.AddComponent<AmplitudeRotateObjectTransformer>();
    swinger.SetSwing(30, 0.5f);
    // Euler angles may be read back as 330 for -30; remainder folds the value into -180..180 so
    // that either form passes. The swing starts at its negative end.
    EXPECT_NEAR(std::remainder(swing.GetTransform().LocalEulerAngles().z, 360.0f), -30, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(swing.GetTransform().LocalEulerAngles().z, 30, 1);
    Seconds(0.1f);
    // Just past the far end the swing has to be heading back, so the angle is below 29 again.
    EXPECT_EQ(swinger.CurrentWaypoint(), 1);
    EXPECT_LT(swing.GetTransform().LocalEulerAngles().z, 29);

    auto& still = Create("Still");
    still.GetTransform().SetLocalPosition({1, 1, 0});
    // A direction of zero length has nothing to normalize; the object has to stay at its own
    // place.
    still.AddComponent<MoveObjectTransformer>().SetFloat(0.4f, {0, 0}, 1);
    Seconds(0.5f);
    EXPECT_EQ(still.GetTransform().Position(), glm::vec3(1, 1, 0));

    auto& boat = Create("Boat");
    auto& floater = boat.AddComponent<MoveObjectTransformer>();
    floater.SetFloat(0.4f, {2, 0}, 1);
    // The direction (2, 0) counts as a unit vector: the waypoint is 0.4 away, not 0.8.
    EXPECT_EQ(floater.Waypoints()[0], glm::vec3(0.4f, 0, 0));
    Seconds(0.3f);
    EXPECT_NEAR(boat.GetTransform().Position().x, 0.3f, 0.02f);
    Seconds(0.5f);
    // At a steady speed of 1, half a second back from 0.3 ends at 0.3 - 0.5 = -0.2, so the turn
    // comes near 0.3, a little before the 0.4 waypoint.
    EXPECT_NEAR(boat.GetTransform().Position().x, -0.2f, 0.02f);

    auto& centre = Create("Centre");
    auto& moon = Create("Moon");
    moon.GetTransform().SetLocalPosition({1, 0, 0});
    auto& orbit = centre.AddComponent<RotateAround>();
    orbit.transforms = {&moon};
    orbit.speed = 90;
    Seconds(1);
    // One second at 90 degrees per second takes the moon from (1, 0) to (0, 1), counter-clockwise
    // about the centre. Its own angle stays 0, so it is carried round without being turned.
    EXPECT_NEAR(moon.GetTransform().Position().y, 1, 0.02f);
    EXPECT_NEAR(moon.GetTransform().LocalEulerAngles().z, 0, 1e-3f);

    auto& heart = Create("Heart");
    heart.AddComponent<ScaleObjectTransformer>().SetPulse(1.5f, 0.5f);
    Seconds(0.5f);
    // 0.5 s is the time of one way, so a full pulse out and back takes 1 s.
    EXPECT_NEAR(heart.GetTransform().LocalScale().x, 1.5f, 0.02f);
    Seconds(0.5f);
    EXPECT_NEAR(heart.GetTransform().LocalScale().x, 1, 0.02f);
}

}  // namespace
}  // namespace games::fun
