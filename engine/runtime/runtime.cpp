/*
 * Drives one frame at a time: paces it, measures the elapsed time, runs posted actions, then
 * alternates between the registered systems and the scheduler's phases. The scheduler gets the new
 * time before anything runs, so posted actions and resumed tasks see the current frame. Cleanup
 * comes last, once no system is being called. Runtimes form a chain through a process-wide current
 * pointer.
 */
#include "engine/runtime/runtime.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Runtime*& CurrentRuntime() {
    static Runtime* current = nullptr;
    return current;
}
}  // namespace

// The former current runtime is saved before the body replaces it and put back by the destructor,
// so nested runtimes must be destroyed in reverse order.
Runtime::Runtime(Ref<Clock> clock)
    : _clock(std::move(clock)), _lastClockSeconds(_clock->Seconds()), _previous(CurrentRuntime()) {
    _time.fixedDeltaTime = DefaultFixedDeltaTime;
    _scheduler.SetTime(_time);
    CurrentRuntime() = this;
}

Runtime::~Runtime() {
    _mainThread.Drain();
    _scheduler.CancelAll();
    ReleaseQueue::Drain();
    CurrentRuntime() = _previous;
}

Runtime& Runtime::Current() {
    if (!CurrentRuntime()) throw std::logic_error("no engine::Runtime exists");
    return *CurrentRuntime();
}

bool Runtime::Exists() noexcept { return CurrentRuntime() != nullptr; }

void Runtime::AddSystem(FrameSystem& system, int order) {
    auto at = std::upper_bound(_systems.begin(), _systems.end(), order,
                               [](int value, const Entry& entry) { return value < entry.order; });
    _systems.insert(at, Entry{&system, order});
}

void Runtime::RemoveSystem(FrameSystem& system) {
    // Only nulled, since erasing here would shift the indices of an EachSystem loop in progress;
    // Frame erases the entry at its end.
    for (auto& entry : _systems)
        if (entry.system == &system) entry.system = nullptr;
}

template <class F>
void Runtime::EachSystem(F&& call) {
    // Systems may be added or removed while called: index, and skip removed entries.
    for (size_t i = 0; i < _systems.size(); ++i)
        if (FrameSystem* system = _systems[i].system) call(*system);
}

bool Runtime::IsStepped() const noexcept { return _clock->IsStepped(); }

void Runtime::Step(float seconds) {
    auto* stepped = dynamic_cast<SteppedClock*>(_clock.Raw());
    if (!stepped || !stepped->IsStepped()) throw std::logic_error("Runtime::Step needs a SteppedClock");
    stepped->Advance(seconds);
    Frame();
}

void Runtime::Pace() {
    double now = _clock->Seconds();
    if (_targetFrameRate <= 0 || IsStepped()) {
        _nextFrameDue = now;
        return;
    }
    double period = 1.0 / _targetFrameRate;
    // A frame that waited for its beat keeps the beat, whatever the sleep overshot by (less than a
    // period). One that came late, or that a still screen's wake started between two beats, starts
    // the count afresh: the next comes a whole period after it, never at a beat just behind it.
    bool onBeat = false;
    if (now < _nextFrameDue) {
        _clock->SleepUntil(_nextFrameDue);
        now = _clock->Seconds();
        onBeat = now - _nextFrameDue < period;
    }
    // At 50 frames a second, a frame due at 1.00 that wakes at 1.003 sets the next for 1.02; one
    // arriving late at 1.05 sets 1.07.
    _nextFrameDue = onBeat ? _nextFrameDue + period : now + period;
}

// The soonest request wins, and one longer than StillPollSeconds changes nothing.
void Runtime::WakeWithin(double seconds) noexcept { _wakeWithin = std::min(_wakeWithin, std::max(seconds, 0.0)); }

double Runtime::NextFrameDue() const {
    double now = _clock->Seconds();
    if (IsStepped()) return now;
    double paced = _targetFrameRate > 0 ? std::max(_nextFrameDue, now) : now;
    if (!_screenStill) return paced;
    double within = _wakeWithin;
    if (std::optional<double> due = _scheduler.SecondsToNextDue(_timeScale)) within = std::min(within, *due);
    // Counted from the last frame's start: after a frame at 10.0, a wait due in 0.03 gives 10.03,
    // unless the paced time is later.
    return std::max(paced, _lastClockSeconds + within);
}

void Runtime::Frame() {
    Pace();
    _wakeWithin = StillPollSeconds;
    double now = _clock->Seconds();
    // After a 2 second stall the game advances a third of a second; the remainder is dropped,
    // because the line below stores the full clock time.
    float unscaled = std::min(static_cast<float>(now - _lastClockSeconds), MaxDeltaTime);
    _lastClockSeconds = now;

    _time.frame += 1;
    _time.unscaledDeltaTime = unscaled;
    _time.unscaledTime += unscaled;
    _time.deltaTime = unscaled * _timeScale;
    _time.time += _time.deltaTime;
    _scheduler.SetTime(_time);

    _mainThread.Drain();

    _fixedAccumulator += _time.deltaTime;
    // A delta of 0.05 with steps of 0.02 runs two steps and carries about 0.01 into the next
    // frame. Without the test for a positive step, a zero step would loop forever.
    while (_fixedAccumulator >= _time.fixedDeltaTime && _time.fixedDeltaTime > 0) {
        _fixedAccumulator -= _time.fixedDeltaTime;
        _time.fixedTime += _time.fixedDeltaTime;
        _scheduler.SetTime(_time);
        EachSystem([&](FrameSystem& s) { s.FixedStep(_time); });
        _scheduler.RunPhase(WaitPhase::FixedStep);
    }

    EachSystem([&](FrameSystem& s) { s.Update(_time); });
    _scheduler.RunPhase(WaitPhase::Update);
    EachSystem([&](FrameSystem& s) { s.LateUpdate(_time); });
    if (_rendering) EachSystem([&](FrameSystem& s) { s.Render(); });
    _scheduler.RunPhase(WaitPhase::EndOfFrame);
    EachSystem([&](FrameSystem& s) { s.EndFrame(); });
    std::erase_if(_systems, [](const Entry& e) { return e.system == nullptr; });
    _scheduler.CancelOrphans();
    ReleaseQueue::Drain();
}

}  // namespace engine
