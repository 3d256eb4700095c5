#pragma once
// The one source of time. Nothing else reads the system clock or sleeps.

#include "engine/core/object.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace engine {

class Clock : public Object {
public:
    // Seconds on a monotonic scale, for frame timing.
    virtual double Seconds() const = 0;
    // Universal time.
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    // Local wall time expressed as a time point (universal time shifted by the zone offset).
    virtual std::chrono::system_clock::time_point LocalNow() const = 0;
    // Returns once Seconds() has reached `seconds` (at once when it has already).
    virtual void SleepUntil(double seconds) = 0;
    // Whether time moves only when told (SteppedClock), never by itself.
    virtual bool IsStepped() const noexcept { return false; }
};

// Reads the system's clocks.
class SystemClock final : public Clock {
public:
    double Seconds() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    std::chrono::system_clock::time_point LocalNow() const override;
    void SleepUntil(double seconds) override;
};

// Moves only when told: tests and the driver step it by exact amounts. Once set running, it
// moves on with the system's monotonic clock from where it stands, and sleeping on it takes real
// time: the benchmark steps the app to a screen, then lets it run there as a child's device would.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(std::chrono::system_clock::time_point utcStart = std::chrono::system_clock::time_point{},
                          std::chrono::minutes localOffset = std::chrono::minutes{0});
    // Throws std::logic_error once running.
    void Advance(double seconds);
    double Seconds() const override;
    std::chrono::system_clock::time_point UtcNow() const override;
    std::chrono::system_clock::time_point LocalNow() const override;
    // Sleeping on it passes its time at once; once running, it waits.
    void SleepUntil(double seconds) override;
    bool IsStepped() const noexcept override { return !_running; }
    void SetRunning();

private:
    double _seconds = 0;
    bool _running = false;
    double _runningSince = 0;  // on the system's monotonic clock
    std::chrono::system_clock::time_point _utcStart;
    std::chrono::minutes _localOffset;
};

}  // namespace engine
