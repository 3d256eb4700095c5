#include "engine/runtime/runtime.hpp"
#include "engine/runtime/step_rate.hpp"
#include "engine/tasks/waits.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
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

Task<> WaitScaled(float seconds, bool* done) {
    co_await Delay(seconds);
    *done = true;
}

Task<> WaitUnscaled(float seconds, bool* done) {
    co_await DelayUnscaled(seconds);
    *done = true;
}

Task<> WaitFrames(int frames, bool* done) {
    co_await Frames(frames);
    *done = true;
}

Task<> WaitUntil(const bool* condition, bool* done) {
    co_await Until([condition] { return *condition; });
    *done = true;
}

// After a frame in which nothing was drawn the next is due when the first wait on time is, or
// when something asked for it, and StillPollSeconds after the last at the latest; after a frame
// that drew, at the frame rate. A stepped clock's next frame is always due at once.
TEST(FramePacingTest, AStillScreenSleepsUntilItsNextFrameIsDue) {
    constexpr double Frame = 1.0 / 60, Poll = Runtime::StillPollSeconds;
    struct Case {
        const char* name;
        bool still;
        // What waits: 's' a delay of 0.04 s of scaled time, 'u' one of 0.05 s of real time, 'f' the
        // next frame, 'c' a condition; 'w' asks for a frame in 0.03 s; 'h' halves the time scale.
        const char* waiting;
        double due;  // after the frame's start
    };
    const Case cases[]{
        {"drawn, nothing waiting", false, "", Frame},
        {"drawn, a delay waiting", false, "u", Frame},
        {"still, nothing waiting", true, "", Poll},
        {"still, a condition waiting", true, "c", Poll},
        {"still, a real-time delay", true, "uc", 0.05},
        {"still, a scaled delay", true, "s", 0.04},
        {"still, a scaled delay at half speed", true, "sh", 0.08},
        {"still, the earliest of two", true, "su", 0.04},
        {"still, a frame asked for", true, "uw", 0.03},
        {"still, a task waiting for the next frame", true, "f", Frame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = New<RecordingClock>();
        Runtime runtime(clock);
        runtime.SetTargetFrameRate(60);
        std::string waiting = c.waiting;
        if (waiting.find('h') != std::string::npos) runtime.SetTimeScale(0.5f);
        runtime.Frame();
        const double start = clock->seconds;
        bool condition = false, done = false;
        for (char what : waiting) {
            if (what == 's') WaitScaled(0.04f, &done).Forget();
            if (what == 'u') WaitUnscaled(0.05f, &done).Forget();
            if (what == 'f') WaitFrames(1, &done).Forget();
            if (what == 'c') WaitUntil(&condition, &done).Forget();
            if (what == 'w') runtime.WakeWithin(0.03);
        }
        runtime.SetScreenStill(c.still);
        clock->seconds += 0.001;
        EXPECT_NEAR(runtime.NextFrameDue() - start, c.due, 1e-6);
        runtime.Tasks().CancelAll();
    }

    Runtime stepped(New<SteppedClock>());
    stepped.SetTargetFrameRate(60);
    stepped.Step(0.01f);
    stepped.SetScreenStill(true);
    EXPECT_EQ(stepped.NextFrameDue(), stepped.GetClock().Seconds());
}

// A motion stepped `rate` times a second is all that moves: a frame draws only when it steps.
class SteppedMotion final : public FrameSystem {
public:
    SteppedMotion(Runtime& runtime, float rate) : _runtime(runtime), _rate(rate) { runtime.AddSystem(*this, 0); }
    ~SteppedMotion() override { _runtime.RemoveSystem(*this); }
    void Update(const FrameTime& time) override {
        _stepped = _steps.Advance(time.unscaledDeltaTime, _rate).has_value();
        if (_stepped) ++steps;
    }
    void EndFrame() override { _runtime.SetScreenStill(!_stepped); }
    int steps = 0;

private:
    Runtime& _runtime;
    float _rate;
    StepRate _steps;
    bool _stepped = false;
};

// The app's loop at rest: after a frame that drew nothing it sleeps until the next frame is due,
// and each frame paces itself. A wake comes when it was asked for, not before, and a frame woken
// between two beats of the frame rate is followed by the next no sooner than a beat after it.
TEST(FramePacingTest, AtRestTheLoopWakesOnlyWhenAFrameIsDue) {
    for (float rate : {30.0f, 24.0f, 20.0f}) {
        SCOPED_TRACE(rate);
        auto clock = New<RecordingClock>();
        Runtime runtime(clock);
        runtime.SetTargetFrameRate(60);
        SteppedMotion motion(runtime, rate);
        const double start = clock->seconds;
        std::vector<double> starts;
        while (clock->seconds - start < 2) {
            if (runtime.ScreenStill()) clock->SleepUntil(runtime.NextFrameDue());
            runtime.Frame();
            starts.push_back(clock->seconds);
            clock->seconds += 0.002;  // the frame's own work
        }
        EXPECT_NEAR(motion.steps, 2 * rate, 1);
        for (size_t i = 1; i < starts.size(); ++i)
            ASSERT_GE(starts[i] - starts[i - 1], 1.0 / 60 - 1e-6) << "frame " << i;
    }
}

// A stepped clock set running moves on by itself and is stepped no longer.
TEST(FramePacingTest, ASteppedClockSetRunningIsNoLongerStepped) {
    auto clock = New<SteppedClock>();
    Runtime runtime(clock);
    runtime.Step(2);
    clock->SetRunning();
    EXPECT_FALSE(runtime.IsStepped());
    EXPECT_GE(clock->Seconds(), 2.0);
    EXPECT_THROW(runtime.Step(1), std::logic_error);
    EXPECT_THROW(clock->Advance(1), std::logic_error);
}

}  // namespace
}  // namespace engine
