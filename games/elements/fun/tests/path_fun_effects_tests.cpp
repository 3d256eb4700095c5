/*
 * Plays the two path effects on a mover and checks where it goes, which way it faces and how its
 * task ends. The fixture supplies the mover, parked at (5, 5, 1) away from the curves, and a path
 * creator built from given points. In the tests an effect gets its path, target and duration
 * first, then a play is started, and the test advances the clock by hand before it reads position
 * and status.
 */
#include "games/elements/fun/path_fun_effects.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace games::fun {
namespace {

using engine::TaskStatus;

// Each axis may be off by 0.05, which leaves room for a frame's worth of rounding or easing at the
// sampled moment.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f);
    EXPECT_NEAR(actual.y, expected.y, 0.05f);
    EXPECT_NEAR(actual.z, expected.z, 0.05f);
}

// The angle about z, in 0..360.
float Heading(engine::SceneObject& object) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the 360 added to become 270.
    float z = std::fmod(object.GetTransform().LocalEulerAngles().z, 360.0f);
    return z < 0 ? z + 360 : z;
}

class PathFunEffectsTest : public testing::FunSceneTest {
protected:
    engine::SceneObject& Mover() {
        auto& mover = Create("Mover");
        mover.GetTransform().SetPosition({5, 5, 1});
        return mover;
    }
    paths::PathCreator& Creator(std::vector<glm::vec2> points) {
        auto& creator = Create("Creator").AddComponent<paths::PathCreator>();
        creator._path = paths::tools::Path(std::move(points));
        return creator;
    }
};

// One segment's four stored points are all corners of the move: the handles are passed through.
TEST_F(PathFunEffectsTest, APathMoveVisitsEveryStoredPointAndFacesItsTravel) {
    auto& mover = Mover();
    auto move = std::make_shared<MoveAlongPathFunEffect>();
    move->PathCreator = &Creator({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    move->Target = &mover;
    move->TimeToMove = 3;
    move->RotateTowardsPath = true;
    move->RotationOffset = 90;
    move->Initialize();
    int completed = 0;
    move->Completed.Add([&] { ++completed; });

    auto play = move->PlayAsync();
    // The mover is already on the first point when PlayAsync returns, before a single frame has
    // run.
    ExpectNear(mover.GetTransform().Position(), {0, 0, 0});
    // The nearest the mover came to each handle and to the end, frame by frame.
    std::vector<float> nearest(3, 100.0f);
    const std::vector<glm::vec3> corners{{0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
    std::vector<float> headings;
    // 200 frames at 1/60 s make about 3.33 s, enough to outlast the 3 s move and catch its final
    // pose.
    for (int frame = 0; frame < 200; ++frame) {
        Seconds(1.0f / 60);
        for (size_t i = 0; i < corners.size(); ++i)
            nearest[i] = std::min(nearest[i], glm::distance(mover.GetTransform().Position(), corners[i]));
        headings.push_back(Heading(mover));
    }
    for (float distance : nearest) EXPECT_LT(distance, 0.1f);
    ExpectNear(mover.GetTransform().Position(), {2, 0, 0});
    // Index 5 is the sixth sample, 0.1 s in, when the mover is still on its way from (0, 0) to (0,
    // 2): 90 for up plus 90 is 180.
    EXPECT_NEAR(headings[5], 180, 1);    // up, plus the offset
    EXPECT_NEAR(headings.back(), 0, 1);  // down, plus the offset
    EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(completed, 1);

    move->Reset();
    // The comparison is exact: Reset must restore the position from before the play, z included,
    // and not the path's start.
    EXPECT_EQ(mover.GetTransform().Position(), glm::vec3(5, 5, 1));
}

TEST_F(PathFunEffectsTest, APathMoveWithoutPointsFails) {
    auto move = std::make_shared<MoveAlongPathFunEffect>();
    move->PathCreator = &Creator({});
    move->Target = &Mover();
    auto play = move->PlayAsync();
    Seconds(0.1f);
    // An empty path shows up as a failed task, not as an exception thrown out of PlayAsync.
    EXPECT_EQ(play.Status(), TaskStatus::Failed);
}

// A straight curve whose handles crowd its start still moves at an even speed.
TEST_F(PathFunEffectsTest, ABezierMoveKeepsAnEvenSpeedAndStopsWhereItStands) {
    auto& curveObject = Create("Curve");
    auto& creator = curveObject.AddComponent<paths::PathCreator>();
    creator._path = paths::tools::Path({{0, 0}, {0.1f, 0}, {0.2f, 0}, {4, 0}});
    auto& curve = curveObject.AddComponent<paths::BezierPath>();
    curve._pathCreator = &creator;
    auto& mover = Mover();
    auto move = std::make_shared<MoveAlongBezierPathFunEffect>();
    move->Path = &curve;
    move->Target = &mover;
    move->TimeToMove = 2;
    move->EaseKind = engine::Ease::Linear;
    move->Initialize();
    int completed = 0;
    move->Completed.Add([&] { ++completed; });

    auto play = move->PlayAsync();
    Seconds(1);
    // Half of the time must give half of the length, x = 2. Stepping the cubic's own parameter
    // evenly would put the mover at 0.0375 + 0.075 + 0.5 = 0.61 instead.
    ExpectNear(mover.GetTransform().Position(), {2, 0, 0});
    Seconds(1.1f);
    ExpectNear(mover.GetTransform().Position(), {4, 0, 0});
    EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(completed, 1);

    auto again = move->PlayAsync();
    Seconds(0.5f);
    const glm::vec3 stoppedAt = mover.GetTransform().Position();
    move->Stop();
    Seconds(0.5f);
    EXPECT_EQ(again.Status(), TaskStatus::Cancelled);
    // The half second after Stop shows that no leftover motion carries the mover on, nor does it
    // jump to an end of the curve.
    EXPECT_EQ(mover.GetTransform().Position(), stoppedAt);
    EXPECT_EQ(completed, 2);  // raised by the stop
}

}  // namespace
}  // namespace games::fun
