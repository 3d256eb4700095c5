/*
 * Checks WaitForResource on both kinds of clock, a promise standing for the thing being made. On a
 * stepped clock the wait holds the calling thread until the value is there, and neither the frame
 * count nor the time moves. On a running clock the task stays suspended while frames go on, and a
 * frame after the value is set resumes it.
 */
#include "engine/runtime/resource_wait.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

namespace engine {
namespace {

// A clock that moves by itself, as the system's does, but by hand here.
class RunningClock final : public Clock {
public:
    double Seconds() const override { return seconds; }
    std::chrono::system_clock::time_point UtcNow() const override { return {}; }
    std::chrono::system_clock::time_point LocalNow() const override { return {}; }
    // Jumps to the wanted time, never back, without really sleeping.
    void SleepUntil(double until) override { seconds = std::max(seconds, until); }
    double seconds = 0;
};

// Two callbacks over one future: a poll, whose zero wait returns at once, and a wait that blocks
// until the value is set. Each holds its own copy of the shared future.
PendingResource Pending(std::shared_future<int> made) {
    return {[made] { return made.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            [made] { made.wait(); }};
}

Task<> TakeWhenMade(std::shared_future<int> made, int* taken) {
    co_await WaitForResource(Pending(made));
    *taken = made.get();
}

class ResourceWaitTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseQueue::Drain(); }
};

TEST_F(ResourceWaitTest, OnASteppedClockTheWaitHoldsTheThreadAndSpendsNoSimulatedTime) {
    Runtime runtime(New<SteppedClock>());
    EXPECT_TRUE(runtime.IsStepped());
    runtime.Step(1.0f / 60.0f);
    std::promise<int> promise;
    std::thread maker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        promise.set_value(7);
    });
    int taken = 0;
    auto frame = runtime.Time().frame;
    double time = runtime.Time().time;
    // The coroutine starts inside this call and holds the thread until the maker sets 7, after
    // about 30 ms.
    auto task = TakeWhenMade(promise.get_future().share(), &taken);
    maker.join();
    EXPECT_TRUE(task.IsDone()) << "resumed at once, without a frame";
    EXPECT_EQ(taken, 7);
    EXPECT_EQ(runtime.Time().frame, frame);
    EXPECT_EQ(runtime.Time().time, time);
}

TEST_F(ResourceWaitTest, OnARunningClockTheFramesGoOnUntilTheThingIsMade) {
    auto clock = New<RunningClock>();
    Runtime runtime(clock);
    EXPECT_FALSE(runtime.IsStepped());
    std::promise<int> promise;
    int taken = 0;
    auto task = TakeWhenMade(promise.get_future().share(), &taken);
    // Five frames of 0.1 s pass with the promise unset, hence the 0.5 s below.
    for (int i = 0; i < 5; ++i) {
        clock->seconds += 0.1;
        runtime.Frame();
    }
    EXPECT_FALSE(task.IsDone());
    EXPECT_NEAR(runtime.Time().time, 0.5, 1e-6) << "time went on meanwhile";
    promise.set_value(3);
    clock->seconds += 0.1;
    runtime.Frame();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(taken, 3);

    std::promise<int> ready;
    ready.set_value(1);
    auto quick = TakeWhenMade(ready.get_future().share(), &taken);
    EXPECT_TRUE(quick.IsDone()) << "what is made already needs no frame";
}

}  // namespace
}  // namespace engine
