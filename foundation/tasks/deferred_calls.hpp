#pragma once
// Deferred calls for plain classes that have no scene component of their own:
//
// CoroutineRunner runs routines on the frame loop and calls an action after a delay (scaled or real
// time) or once a condition stops holding. NextFrameCall and MainThreadDispatcher are queues of
// actions, fillable from any thread, drained on the main thread once a frame: an action that adds
// another one runs it in the same drain; one added by another thread during a drain waits for the
// next. An action that throws is logged and the drain goes on.

#include "engine/runtime/runtime.hpp"
#include "engine/tasks/task.hpp"

#include <deque>
#include <functional>
#include <mutex>

namespace foundation {

class CoroutineRunner final {
public:
    // Routines already run once started; the handle is the task, for StopInvoke.
    static engine::Task<> Invoke(engine::Task<> routine) { return routine; }
    // A delay of 0 or less runs the action inside this call. Scaled time does not move while the
    // time scale is 0; real time does.
    static engine::Task<> Invoke(float delay, std::function<void()> action, bool ignoreTimeScale = false);
    // Waits while `keepWaiting` holds (asked once a frame), then runs the action.
    static engine::Task<> Invoke(std::function<bool()> keepWaiting, std::function<void()> action);
    // Stops a routine still running; an empty or finished one is left alone.
    static void StopInvoke(engine::Task<>& routine);
};

// A queue drained once a frame from the next frame on, once Initialize has run.
class NextFrameCall final {
public:
    // Registers the drain with the running frame loop; the engine's start-up calls it once.
    static void Initialize();
    static void Add(std::function<void()> actionToAdd);
    // Runs the queued actions now (what the frame's drain does).
    static void Drain();
    static size_t Pending();
    // Unregisters and empties; for tests that start the app many times.
    static void Reset();
};

// A dispatcher made on first use; its frame update drains its queue. Errors go to the engine's log
// directly, so they are written also while the developer log is off.
class MainThreadDispatcher final : public engine::FrameSystem {
public:
    static constexpr int SystemOrder = -1000;
    static MainThreadDispatcher& Instance();
    // Any thread.
    void Enqueue(std::function<void()> action);
    void Update(const engine::FrameTime& time) override;
    static void Reset();

    ~MainThreadDispatcher() override;

private:
    struct Key {};

public:
    explicit MainThreadDispatcher(Key) {}

private:
    std::recursive_mutex _lock;
    std::deque<std::function<void()>> _executionQueue;
    engine::Runtime* _runtime = nullptr;
};

}  // namespace foundation
