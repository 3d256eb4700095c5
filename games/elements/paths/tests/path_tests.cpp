/*
 * Checks the tracing rules and the sampling of straight, polyline and Bezier paths on components
 * placed in a test scene. Most cases put points on simple coordinates, so that a sample index, a
 * progress and a position can be worked out by hand. Progress is kept in the path between calls,
 * so the order of moves within a test matters.
 */
#include "engine/tween/testing/tween_scene_test.hpp"
#include "games/elements/paths/bezier_path.hpp"
#include "games/elements/paths/linear_paths.hpp"

#include <cmath>

namespace games::paths::testing {
namespace {

// Builds strokes from scene objects, since the linear paths take their corners from object
// positions and not from plain coordinates.
class PathTest : public engine::testing::TweenSceneTest {
protected:
    engine::Handle<engine::SceneObject> Point(glm::vec2 at) {
        auto& object = Create("Point");
        object.GetTransform().SetPosition({at, 0});
        return engine::Handle<engine::SceneObject>(&object);
    }
    LinearPath& Line(glm::vec2 from, glm::vec2 to) {
        auto& path = Create("Line").AddComponent<LinearPath>();
        path.Points = {Point(from), Point(to)};
        // Sampled at once, so tests can move a finger along the line straight away.
        path.Initialize();
        return path;
    }
};

TEST_F(PathTest, ProgressMovesOnlyForwardByLessThanTheAllowedStepAndFinishesPastFourFifths) {
    auto& path = Line({0, 0}, {10, 0});
    // 500 divisions have 501 ends. On this line neighbouring samples lie 0.02 apart, so x / 10 is
    // the progress.
    ASSERT_EQ(path.PathPoints.size(), 501u);
    EXPECT_FLOAT_EQ(path.GetPointDistance({10, 0}), 1.0f);
    EXPECT_FLOAT_EQ(path.PathDistance, 10);

    // The nearest sample is number 100 at (2, 0), so the progress is 100 / 500 = 0.2, less than
    // the allowed 0.25. The pointer is drawn on the line, not at the finger.
    EXPECT_EQ(path.MoveThroughPath({2, 0.3f}, 0.25f), glm::vec2(2, 0));
    EXPECT_FLOAT_EQ(path.CurrentDistance, 0.2f);
    path.MoveThroughPath({1, 0}, 0.25f);  // backwards: ignored
    EXPECT_FLOAT_EQ(path.CurrentDistance, 0.2f);
    path.MoveThroughPath({6, 0}, 0.25f);  // a jump of 0.4: ignored
    EXPECT_FLOAT_EQ(path.CurrentDistance, 0.2f);
    // Three steps of 0.2 each, all within the limit, where the single jump to 6 was refused.
    for (float x : {4.0f, 6.0f, 8.0f}) path.MoveThroughPath({x, 0}, 0.25f);
    EXPECT_FLOAT_EQ(path.CurrentDistance, 0.8f);  // not past 0.8 yet
    // Sample 405 gives 0.81, past the threshold, so the progress snaps to 1 and the pointer to the
    // end.
    EXPECT_EQ(path.MoveThroughPath({8.1f, 0}, 0.25f), glm::vec2(10, 0));
    EXPECT_FLOAT_EQ(path.CurrentDistance, 1.0f);
    // This overload starts from the given position, so it returns the second sample although the
    // progress is already 1.
    EXPECT_EQ(path.GetNextPoint({0, 0}), path.PathPoints[1]);

    path.ResetPathData();
    EXPECT_FLOAT_EQ(path.CurrentDistance, 0.0f);
    EXPECT_EQ(path.PathPoints.size(), 501u);
}

TEST_F(PathTest, FarFingersAndMissingPointsReadAsTheStart) {
    auto& path = Line({0, 0}, {10, 0});
    // No sample lies within 200 units, so the start stays the candidate, and its index is 0.
    EXPECT_FLOAT_EQ(path.GetPointDistance({5, 500}), 0.0f);
    auto& broken = Create("Broken").AddComponent<LinearPath>();
    EXPECT_EQ(broken.StartPoint(), glm::vec2(0));
    path.ChangeStartPoint({-1, 0, 0});  // the samples stay until the next Initialize
    // The moved start is nearest to the finger but is not among the old samples, so the search
    // yields -1, which is divided by 500.
    EXPECT_FLOAT_EQ(path.GetPointDistance({-1, 0}), -1.0f / Path::PathDistanceSamples);
}

// Empty and zero-length strokes, or none asked for, still give finite samples to judge by.
TEST_F(PathTest, StrokesWithoutLengthOrSamplesHaveFiniteSamples) {
    // Two separate objects at one position: the stroke has both ends but no length.
    auto& dot = Line({2, 3}, {2, 3});
    auto& polyline = Create("Dot").AddComponent<LinearMultiPointsPath>();
    polyline._points = {Point({1, 1}), Point({1, 1}), Point({1, 1})};
    auto& empty = Create("Empty").AddComponent<LinearMultiPointsPath>();
    struct Case {
        Path& path;
        int samples;
    };
    for (Case c : {Case{dot, 500}, Case{dot, 0}, Case{polyline, 500}, Case{empty, 500}, Case{polyline, 0}}) {
        auto points = c.path.CalculatePathPoints(c.samples);
        ASSERT_FALSE(points.empty());
        for (auto point : points) EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        // Assigned directly because Initialize would always ask for 500 samples.
        c.path.PathPoints = points;
        EXPECT_FLOAT_EQ(c.path.MoveThroughPath(c.path.StartPoint(), 0.25f).x, c.path.StartPoint().x);
    }
}

TEST_F(PathTest, PolylineSamplesFollowSegmentLengthsAndAClosedOutlineStartsAtZero) {
    auto& polyline = Create("Polyline").AddComponent<LinearMultiPointsPath>();
    polyline._points = {Point({0, 0}), Point({3, 0}), Point({3, 1})};
    polyline.Initialize();
    EXPECT_EQ(polyline.PathPoints.size(), 501u);  // 375 + 125 + the end
    // Three quarters of the length get 375 samples, numbers 0 to 374, so the corner is the first
    // sample of the second segment.
    EXPECT_EQ(polyline.PathPoints[375], glm::vec2(3, 0));
    EXPECT_FLOAT_EQ(polyline.PathDistance, 4);

    polyline._points = {Point({0, 0}), Point({1, 0}), Point({1, 2}), Point({0, 0})};
    polyline.Initialize();
    EXPECT_LT(polyline.PathPoints.size(), 501u);  // lengths that do not divide evenly lose samples
    // The first and last samples are both (0, 0). The later one wins the tie for nearest, but the
    // index is looked up by value and finds the first, so a closed outline does not begin as
    // finished.
    EXPECT_FLOAT_EQ(polyline.GetPointDistance({0, 0}), 0.0f);
    // The point drawn for a progress is the sample that gave it, near the end too.
    for (size_t i : {size_t{100}, size_t{300}, polyline.PathPoints.size() - 2})
        EXPECT_EQ(polyline.GetPoint(polyline.GetPointDistance(polyline.PathPoints[i])), polyline.PathPoints[i]) << i;
}

TEST_F(PathTest, BezierPointsAreOffsetByTheObjectAndConstantSpeedFollowsLength) {
    auto& object = Create("Curve");
    object.GetTransform().SetPosition({5, 5, 0});
    auto& creator = object.AddComponent<PathCreator>();
    // A first segment that crawls (controls bunched at its start), then a plain one.
    creator._path = tools::Path({{0, 0}, {0, 0}, {0, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}});
    auto& curve = object.AddComponent<BezierPath>();
    curve._pathCreator = &creator;
    // Seven points make two segments, since they share the anchor at (4, 0).
    EXPECT_EQ(creator._path.NumSegments(), 2);
    // The last anchor (8, 0) plus the object's position (5, 5).
    EXPECT_EQ(curve.GetPoint(1), glm::vec2(13, 5));
    EXPECT_EQ(curve.GetPoint(0), glm::vec2(5, 5));
    curve.Initialize();
    EXPECT_EQ(curve.PathPoints.size(), 501u);

    glm::vec2 halfway = curve.GetPointConstantSpeed(0.5f);
    EXPECT_NEAR(halfway.x, 9, 0.05f);  // half of the length 8, not parameter 0.5 (x 9 exactly here)
    // A quarter of the length 8 is 2, and the object's offset of 5 makes x = 7. The plain
    // parameter 0.25 is the middle of the first segment, where x is only 0.125 * 4 + 5 = 5.5.
    EXPECT_NEAR(curve.GetPointConstantSpeed(0.25f).x, 7, 0.05f);
    EXPECT_NE(curve.GetPoint(0.25f).x, curve.GetPointConstantSpeed(0.25f).x);
    // Fractions outside 0..1 are clamped to the ends, unlike in GetPoint.
    EXPECT_EQ(curve.GetPointConstantSpeed(-1), curve.GetPoint(0));
    EXPECT_EQ(curve.GetPointConstantSpeed(2), curve.GetPoint(1));
    EXPECT_NEAR(curve.ConstantSpeedLength(), 8, 0.01f);

    auto& empty = Create("Empty").AddComponent<BezierPath>();
    // Without a PathCreator the call returns before a table is built, so it is not ready
    // afterwards either.
    EXPECT_EQ(empty.GetPointConstantSpeed(0.5f), glm::vec2(0));
    EXPECT_FALSE(empty.IsConstantSpeedReady());
    EXPECT_EQ(tools::Path::Around({0, 0}).NumPoints(), 4);
    EXPECT_EQ(creator._path.GetPointsInSegment(5).size(), 1u);
}

}  // namespace
}  // namespace games::paths::testing
