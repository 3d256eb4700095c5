#pragma once
// A clock of real time, not a stepped one, that moves only when a test moves it or sleeps on it:
// what runs on the system's clock (a step rate, a wake asked for) is seen frame by frame.

#include "engine/core/clock.hpp"

#include <algorithm>
#include <chrono>

namespace engine::testing {

class HandMovedClock final : public Clock {
public:
    explicit HandMovedClock(double start) : seconds(start) {}
    double Seconds() const override { return seconds; }
    std::chrono::system_clock::time_point UtcNow() const override { return {}; }
    std::chrono::system_clock::time_point LocalNow() const override { return {}; }
    void SleepUntil(double until) override { seconds = std::max(seconds, until); }

    double seconds;
};

}  // namespace engine::testing
