#include "engine/runtime/runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// A real-time clock moved by hand, which records how long each sleep on it lasted.
class RecordingClock final : public Clock {
public:
    double Seconds() const override { return seconds; }
    std::chrono::system_clock::time_point UtcNow() const override { return {}; }
    std::chrono::system_clock::time_point LocalNow() const override { return {}; }
    void SleepUntil(double until) override {
        slept.push_back(std::max(until - seconds, 0.0));
        seconds = std::max(seconds, until);
    }
    double seconds = 100;
    std::vector<double> slept;
};

struct PacedFrames {
    std::vector<float> deltas;
    std::vector<double> slept;
};

// Runs frames whose own work takes the given seconds each, at `rate` frames a second.
PacedFrames RunFrames(int rate, const std::vector<double>& work) {
    auto clock = New<RecordingClock>();
    Runtime runtime(clock);
    runtime.SetTargetFrameRate(rate);
    PacedFrames frames;
    for (double seconds : work) {
        runtime.Frame();
        frames.deltas.push_back(runtime.Time().unscaledDeltaTime);
        clock->seconds += seconds;
    }
    frames.slept = clock->slept;
    return frames;
}

TEST(FramePacingTest, QuickFramesWaitForTheTargetRateAndLateOnesStartTheCountAfresh) {
    constexpr double Frame = 1.0 / 60;
    // Quick frames: each waits out the rest of its sixtieth of a second.
    auto quick = RunFrames(60, {0.005, 0.005, 0.005, 0.005});
    ASSERT_EQ(quick.slept.size(), 3u);
    for (double slept : quick.slept) EXPECT_NEAR(slept, Frame - 0.005, 1e-9);
    for (size_t i = 1; i < quick.deltas.size(); ++i) EXPECT_NEAR(quick.deltas[i], Frame, 1e-6);

    // A frame of 50 ms is not made up for by rushing the ones after it.
    auto late = RunFrames(60, {0.005, 0.050, 0.005, 0.005});
    ASSERT_EQ(late.slept.size(), 2u);
    EXPECT_NEAR(late.deltas[2], 0.050, 1e-6);
    EXPECT_NEAR(late.deltas[3], Frame, 1e-6);

    // Without a target, frames follow each other as they come.
    auto free = RunFrames(0, {0.005, 0.005, 0.005});
    EXPECT_TRUE(free.slept.empty());
    EXPECT_NEAR(free.deltas[2], 0.005, 1e-6);
}

TEST(FramePacingTest, ASteppedClockIsNeverHeldBack) {
    Runtime runtime(New<SteppedClock>());
    runtime.SetTargetFrameRate(60);
    for (int i = 0; i < 3; ++i) {
        runtime.Step(0.001f);
        EXPECT_FLOAT_EQ(runtime.Time().unscaledDeltaTime, 0.001f);
    }
    EXPECT_NEAR(runtime.Time().unscaledTime, 0.003, 1e-6);
}

}  // namespace
}  // namespace engine
