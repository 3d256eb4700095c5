#include "engine/runtime/runtime.hpp"
#include "engine/runtime/step_rate.hpp"

#include "engine/core/testing/hand_moved_clock.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double FramePeriod = 1.0 / 60;

class StepRateTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseQueue::Drain(); }
};

TEST_F(StepRateTest, StepsEverySecondOrThirdFrameAndAsksForTheFrameOfTheNextStep) {
    struct Case {
        float rate;
        int steps;  // in 60 frames at 60 a second: one on each beat, the first too
    };
    for (Case c : {Case{0, 60}, Case{60, 60}, Case{30, 30}, Case{20, 20}}) {
        auto clock = New<engine::testing::HandMovedClock>(50);
        Runtime runtime(clock);
        StepRate rate;
        int steps = 0;
        float stepped = 0;
        for (int frame = 0; frame < 60; ++frame) {
            clock->seconds += FramePeriod;
            runtime.Frame();
            std::optional<float> step = rate.Advance(float(FramePeriod), c.rate);
            if (step) {
                ++steps, stepped += *step;
            } else {
                // Nothing else moves: the loop sleeps until the step is due, and no longer.
                runtime.SetScreenStill(true);
                double due = runtime.NextFrameDue() - clock->seconds;
                EXPECT_GT(due, 0) << c.rate;
                EXPECT_LE(due, 1 / c.rate - rate.Gathered() + 1e-6) << c.rate;
            }
        }
        EXPECT_EQ(steps, c.steps) << c.rate;
        // Every frame's time is handed on by some step: a motion stepped so ends where it would.
        EXPECT_NEAR(stepped + rate.Gathered(), 1.0f, 1e-4f) << c.rate;
    }
}

TEST_F(StepRateTest, MotionsAtOneRateStepInTheSameFrames) {
    // Two slow motions started a frame apart, as Tibo's breathing and a character's beside him, or
    // a beetle's next leg begun in the frame after its last one ended: stepped each on its own
    // count, or the later one first stepping at its start, they would take turns and leave hardly a
    // frame undrawn.
    auto clock = New<engine::testing::HandMovedClock>(50);
    Runtime runtime(clock);
    StepRate first;
    StepRate second;
    int framesStepping = 0;
    for (int frame = 0; frame < 60; ++frame) {
        clock->seconds += FramePeriod;
        runtime.Frame();
        bool firstSteps = first.Advance(float(FramePeriod), 30).has_value();
        bool secondSteps = frame > 0 && second.Advance(float(FramePeriod), 30).has_value();
        if (frame > 0) EXPECT_EQ(firstSteps, secondSteps) << frame;
        framesStepping += firstSteps || secondSteps;
    }
    EXPECT_LE(framesStepping, 30);
}

TEST_F(StepRateTest, TakesItsFirstStepOnABeatAndStepsAtOnceWhenTold) {
    auto clock = New<engine::testing::HandMovedClock>(50);
    Runtime runtime(clock);
    auto frame = [&] {
        clock->seconds += FramePeriod;
        runtime.Frame();
    };
    frame();
    StepRate rate;
    EXPECT_FALSE(rate.Advance(float(FramePeriod), 20)) << "started between two beats, it waits for the next";
    rate.StepNext();
    std::optional<float> told = rate.Advance(float(FramePeriod), 20);
    ASSERT_TRUE(told);
    EXPECT_NEAR(*told, 2 * FramePeriod, 1e-6);
    // Started in a frame that passes a beat (the third at 60 a second, on the first of 20), it
    // steps with what steps there already.
    frame();
    frame();
    EXPECT_TRUE(StepRate().Advance(float(FramePeriod), 20));

    Runtime stepped(New<SteppedClock>());
    for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(rate.Advance(float(FramePeriod), 20)) << frame;
}

}  // namespace
}  // namespace engine
