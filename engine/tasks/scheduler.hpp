#pragma once
// Where suspended tasks wait. A Wait is one coroutine parked on something (a delay, another task,
// a token...) until it is resumed or cancelled, each at most once. The scheduler polls the timed
// and conditional waits at their phase of the frame, and knows every wait so that a task whose
// owner was destroyed ends as cancelled, and so that shutting down leaves no coroutine behind.

#include "engine/core/object.hpp"

#include <coroutine>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The time of the current frame. Scaled values follow the time scale; unscaled ones do not.
struct FrameTime {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    int64_t frame = 0;
};

// Where in the frame a polled wait is checked.
enum class WaitPhase : uint8_t { Update, FixedStep, EndOfFrame };

namespace detail {
class PromiseBase;
}

class Wait : public Object {
public:
    Wait(detail::PromiseBase& promise, std::coroutine_handle<> coroutine);

    bool IsDone() const noexcept { return _done; }
    bool WasCancelled() const noexcept { return _cancelled; }

    // Resumes the coroutine, once; later calls do nothing.
    void Resume();
    // Resumes the coroutine so that its co_await throws TaskCancelledError, once.
    void Cancel();

    // For polled waits: whether to resume now.
    virtual bool Ready(const FrameTime& time) { return false; }
    // For polled waits that time alone decides (a delay, a count of frames): when it is ready, in
    // FrameTime::time when `scaled`, else in FrameTime::unscaledTime. None for a condition, which
    // only checking it tells.
    struct Due {
        double at = 0;
        bool scaled = false;
    };
    virtual std::optional<Due> ReadyAt(const FrameTime& time) const { return std::nullopt; }

    // The waiting task's owner is destroyed: it must end.
    bool Orphaned() const noexcept;

private:
    void Finish(bool cancelled);
    detail::PromiseBase* _promise;
    std::coroutine_handle<> _coroutine;
    bool _done = false;
    bool _cancelled = false;
};

class Scheduler final {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the running frame loop. Throws when there is none.
    static Scheduler& Current();
    static bool Exists() noexcept;

    const FrameTime& Time() const noexcept { return _time; }
    void SetTime(const FrameTime& time) noexcept { _time = time; }

    // Every wait is tracked; a polled one is also checked at its phase.
    void Track(const Ref<Wait>& wait);
    void Poll(const Ref<Wait>& wait, WaitPhase phase);

    // Resumes the ready waits of a phase, in the order they were added.
    void RunPhase(WaitPhase phase);
    // Cancels waits whose task's owner was destroyed.
    void CancelOrphans();
    // Cancels every wait, repeatedly, until none is left (shutdown).
    void CancelAll();

    size_t WaitingCount() const;
    // Seconds of real time from the current frame until the first wait on time in the Update and
    // fixed-step phases is ready (0 when one is ready by the next frame), at `timeScale`; none when
    // no such wait is waiting.
    std::optional<double> SecondsToNextDue(float timeScale) const;

private:
    FrameTime _time;
    std::vector<Ref<Wait>> _all;
    std::vector<Ref<Wait>> _phases[3];
    Scheduler* _previous;
};

}  // namespace engine
