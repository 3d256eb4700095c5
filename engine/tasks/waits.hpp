#pragma once
// What a task can wait for on the frame loop. Each is used as `co_await Delay(0.5f);`.

#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"

#include <functional>

namespace engine {

namespace detail {

// When a polled wait is ready, for one that only checking tells.
struct UnknownDue {
    std::optional<Wait::Due> operator()(const FrameTime&) const { return std::nullopt; }
};

// A wait checked by the scheduler at one phase of each frame.
template <class Condition, class DueAt>
class PolledWait final : public Wait {
public:
    PolledWait(PromiseBase& promise, std::coroutine_handle<> coroutine, Condition condition, DueAt due)
        : Wait(promise, coroutine), condition(std::move(condition)), due(std::move(due)) {}
    bool Ready(const FrameTime& time) override { return condition(time); }
    std::optional<Due> ReadyAt(const FrameTime& time) const override { return due(time); }
    Condition condition;
    DueAt due;
};

template <class Condition, class DueAt>
struct PolledAwaiter {
    WaitPhase phase;
    Condition condition;
    DueAt due;
    bool immediate = false;
    bool await_ready() const noexcept { return immediate; }
    void Suspend(PromiseBase& promise, std::coroutine_handle<> coroutine) {
        Scheduler::Current().Poll(
            New<PolledWait<Condition, DueAt>>(promise, coroutine, std::move(condition), std::move(due)), phase);
    }
    void await_resume() const noexcept {}
};

template <class Condition, class DueAt = UnknownDue>
PolledAwaiter<Condition, DueAt> MakePolled(WaitPhase phase, Condition condition, bool immediate = false,
                                           DueAt due = {}) {
    return {phase, std::move(condition), std::move(due), immediate};
}

}  // namespace detail

// Waits `seconds` of scaled time (affected by the time scale). Zero or less does not wait.
inline auto Delay(float seconds) {
    double until = Scheduler::Current().Time().time + seconds;
    return detail::MakePolled(
        WaitPhase::Update, [until](const FrameTime& t) { return t.time >= until; }, seconds <= 0,
        [until](const FrameTime&) { return std::optional<Wait::Due>({.at = until, .scaled = true}); });
}

// Waits `seconds` of real time, whatever the time scale.
inline auto DelayUnscaled(float seconds) {
    double until = Scheduler::Current().Time().unscaledTime + seconds;
    return detail::MakePolled(
        WaitPhase::Update, [until](const FrameTime& t) { return t.unscaledTime >= until; }, seconds <= 0,
        [until](const FrameTime&) { return std::optional<Wait::Due>({.at = until}); });
}

// Waits for `count` frames to begin; Frames(1) resumes in the next frame.
inline auto Frames(int count) {
    int64_t until = Scheduler::Current().Time().frame + count;
    // Due with the next frame: a task that waits for frames wants them drawn.
    return detail::MakePolled(
        WaitPhase::Update, [until](const FrameTime& t) { return t.frame >= until; }, count <= 0,
        [](const FrameTime& t) { return std::optional<Wait::Due>({.at = t.unscaledTime}); });
}
inline auto NextFrame() { return Frames(1); }

// Waits until the end of this frame, after drawing.
inline auto EndOfFrame() {
    return detail::MakePolled(WaitPhase::EndOfFrame, [](const FrameTime&) { return true; });
}

// Waits for the next fixed step.
inline auto FixedStep() {
    return detail::MakePolled(
        WaitPhase::FixedStep, [](const FrameTime&) { return true; }, false,
        [](const FrameTime& t) { return std::optional<Wait::Due>({.at = t.unscaledTime}); });
}

// Waits until `condition` holds, checked once a frame (and at once).
inline auto Until(std::function<bool()> condition) {
    bool now = condition();
    return detail::MakePolled(
        WaitPhase::Update, [condition = std::move(condition)](const FrameTime&) { return condition(); }, now);
}

// Waits until `condition` holds, checked once a frame from the next frame on and never at once,
// without asking for a frame. What steps at a rate of its own (StepRate) waits with it for its next
// step: checked again in the frame it just stepped in, the step would count that frame's time twice
// and, on a stepped clock or while time stands still, never let the frame end.
inline auto UntilLaterFrame(std::function<bool()> condition) {
    return detail::MakePolled(
        WaitPhase::Update, [condition = std::move(condition)](const FrameTime&) { return condition(); }, false);
}

// Waits while `condition` holds.
inline auto While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

// Waits until `condition` holds or `timeout` seconds of scaled time pass. Returns whether it held.
Task<bool> UntilOrTimeout(std::function<bool()> condition, float timeout);

}  // namespace engine
