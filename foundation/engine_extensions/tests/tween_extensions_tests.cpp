/*
 * Checks pulses, moves at a given speed, turns about z and the early ending of tweens by running a
 * scene for set times. Most cases step the fixture's clock in hundredths of a second. The step
 * rate test moves its own clock by hand, because it counts the frames in which the scale really
 * changes.
 */
#include "engine/core/testing/hand_moved_clock.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

class TweenExtensionsTest : public engine::testing::TweenSceneTest {
protected:
    void Run(float seconds) { RunFor(seconds, 0.01f); }
};

TEST_F(TweenExtensionsTest, PulsesEndAtTheStartingScale) {
    auto& star = scenes->ActiveScene().CreateObject("Star");
    auto pulse = TweenExtensions::DoPulsation(star.GetTransform(), {2, 2}, 1.0f, 3);
    // A pulse is two loops, out and back, so three pulses make six.
    EXPECT_EQ(pulse->Loops(), 6);
    Run(0.5f);
    // Half of the one second circle is the far end of the first pulse.
    EXPECT_NEAR(star.GetTransform().LocalScale().x, 2, 1e-3);
    // The target has only x and y, so z heads for 0 and returns with them.
    EXPECT_NEAR(star.GetTransform().LocalScale().z, 0, 1e-3);
    // 3.1 s in all, just past three circles of 1 s.
    Run(2.6f);
    EXPECT_TRUE(pulse->IsComplete());
    EXPECT_NEAR(star.GetTransform().LocalScale().x, 1, 1e-3);
}

// On the system's clock a slow pulse steps as an idle loop does, 30 times a second, and a quick one
// in every frame.
TEST(TweenExtensionsPulseTest, ASlowPulseStepsAsAnIdleLoopAndAQuickOneEveryFrame) {
    for (auto [circle, steps] : {std::pair{1.0f, 30}, std::pair{0.3f, 60}}) {
        auto clock = engine::New<engine::testing::HandMovedClock>(20);
        engine::Runtime runtime(clock);
        engine::SceneManager scenes(runtime);
        engine::TweenSystem tweens(runtime);
        auto& hand = scenes.ActiveScene().CreateObject("Hand");
        // Ten pulses last at least 3 s, so neither tween ends within the one second watched.
        TweenExtensions::DoPulsation(hand.GetTransform(), {2, 2}, circle, 10);
        int changed = 0;
        for (int frame = 0; frame < 60; ++frame) {
            float before = hand.GetTransform().LocalScale().x;
            clock->seconds += 1.0 / 60;
            runtime.Frame();
            changed += hand.GetTransform().LocalScale().x != before;
        }
        // One step more or less is allowed, as the edges of the counted second need not meet a
        // step.
        EXPECT_NEAR(changed, steps, 1) << circle;
    }
    engine::ReleaseQueue::Drain();
}

TEST_F(TweenExtensionsTest, MovesAtSpeedTurnsAndKillsOnlyRunningTweens) {
    auto& car = scenes->ActiveScene().CreateObject("Car");
    // The distance to (6, 8) is 10, which takes 2 s at speed 5.
    auto move = TweenExtensions::DoMoveWithSpeed(car.GetTransform(), {6, 8, 0}, 5);
    EXPECT_FLOAT_EQ(move->Duration(), 2);
    // With true the tween is finished, not just stopped, so the car jumps to the target.
    TweenExtensions::KillIfPlaying(move, true);
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(6, 8, 0));
    TweenExtensions::KillIfPlaying(move, false);  // already over: nothing happens
    // An empty reference is accepted too.
    TweenExtensions::KillIfPlaying(engine::Ref<engine::Tween>(), false);

    auto turn = TweenExtensions::DORotateZ(car.GetTransform(), 90, 1);
    Run(1.01f);
    EXPECT_NEAR(TweenExtensions::WorldAngleZ(car.GetTransform()), 90, 0.01);
}

}  // namespace
}  // namespace foundation
