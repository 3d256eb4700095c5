/*
 * Implements a clock over the system's time and one moved by hand. The second keeps its position
 * in _seconds, which Advance and SleepUntil change until SetRunning freezes it as a base for
 * elapsed monotonic time. Its universal and local times both derive from Seconds(), so they move
 * with it.
 */
#include "engine/core/clock.hpp"

#include <ctime>
#include <stdexcept>
#include <thread>

namespace engine {

using std::chrono::system_clock;

double SystemClock::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

system_clock::time_point SystemClock::UtcNow() const { return system_clock::now(); }

system_clock::time_point SystemClock::LocalNow() const {
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is seconds east of UTC, daylight saving included: 7200 at two hours ahead.
    return now + std::chrono::seconds(local.tm_gmtoff);
}

void SystemClock::SleepUntil(double seconds) {
    double left = seconds - Seconds();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

SteppedClock::SteppedClock(system_clock::time_point utcStart, std::chrono::minutes localOffset)
    : _utcStart(utcStart), _localOffset(localOffset) {}

void SteppedClock::Advance(double seconds) {
    if (_running) throw std::logic_error("a stepped clock set running is no longer stepped");
    _seconds += seconds;
}

double SteppedClock::Seconds() const {
    // With _seconds 5 and _runningSince 100, a system reading of 102.5 gives 7.5.
    return _running ? _seconds + (SystemClock().Seconds() - _runningSince) : _seconds;
}

void SteppedClock::SleepUntil(double seconds) {
    // Maps the target back onto the system's scale: with those numbers, 8 becomes 103.
    if (_running)
        SystemClock().SleepUntil(_runningSince + (seconds - _seconds));
    else
        _seconds = std::max(_seconds, seconds);
}

void SteppedClock::SetRunning() {
    // A second call must not renew _runningSince, or the time run so far would be lost.
    if (_running) return;
    _runningSince = SystemClock().Seconds();
    _running = true;
}

system_clock::time_point SteppedClock::UtcNow() const {
    return _utcStart + std::chrono::duration_cast<system_clock::duration>(std::chrono::duration<double>(Seconds()));
}

system_clock::time_point SteppedClock::LocalNow() const { return UtcNow() + _localOffset; }

}  // namespace engine
