/*
 * Runs actions later on the frame loop, by two routes. CoroutineRunner starts a coroutine that
 * waits for a time or a condition and then calls the action. NextFrameCall and
 * MainThreadDispatcher each keep a locked queue that a frame system registered with the current
 * runtime empties; adding to either also wakes the loop. Exceptions thrown by actions are caught
 * and logged at the call, so they reach neither the loop nor the actions queued behind.
 */
#include "foundation/tasks/deferred_calls.hpp"

#include "engine/core/log.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <memory>

namespace foundation {
namespace {

void Guarded(const std::function<void()>& action) {
    try {
        if (action) action();
    } catch (...) {
        DevLog::LogException(LogTags::Utils(), std::current_exception());
    }
}

// The deadline is fixed at the start: at time 10 with delay 0.5, the action runs in the first
// frame whose time is 10.5 or more. Parameters are taken by value because the coroutine outlives
// the caller's arguments.
engine::Task<> ScaledDelay(float delay, std::function<void()> action) {
    const double deadline = engine::Scheduler::Current().Time().time + delay;
    while (deadline > engine::Scheduler::Current().Time().time) co_await engine::NextFrame();
    Guarded(action);
}

engine::Task<> RealDelay(float delay, std::function<void()> action) {
    if (delay > 0) co_await engine::DelayUnscaled(delay);
    Guarded(action);
}

engine::Task<> AfterCondition(std::function<bool()> keepWaiting, std::function<void()> action) {
    co_await engine::While(std::move(keepWaiting));
    Guarded(action);
}

struct NextFrameState final : engine::FrameSystem {
    // Recursive because actions run while the drain holds it, and an action may call Add on the
    // same thread; a plain mutex would deadlock there.
    std::recursive_mutex lock;
    std::deque<std::function<void()>> actions;
    engine::Runtime* runtime = nullptr;
    int64_t startFrame = 0;

    void Update(const engine::FrameTime& time) override {
        // Skips the frame in which Initialize ran: registered in frame 7, the first drain comes in
        // frame 8.
        if (time.frame > startFrame) NextFrameCall::Drain();
    }
};

NextFrameState& Calls() {
    static NextFrameState state;
    return state;
}

std::unique_ptr<MainThreadDispatcher>& Dispatcher() {
    static std::unique_ptr<MainThreadDispatcher> dispatcher;
    return dispatcher;
}

}  // namespace

engine::Task<> CoroutineRunner::Invoke(float delay, std::function<void()> action, bool ignoreTimeScale) {
    return ignoreTimeScale ? RealDelay(delay, std::move(action)) : ScaledDelay(delay, std::move(action));
}

engine::Task<> CoroutineRunner::Invoke(std::function<bool()> keepWaiting, std::function<void()> action) {
    return AfterCondition(std::move(keepWaiting), std::move(action));
}

void CoroutineRunner::StopInvoke(engine::Task<>& routine) {
    if (routine.IsValid() && !routine.IsDone()) routine.Cancel();
}

void NextFrameCall::Initialize() {
    auto& state = Calls();
    auto& runtime = engine::Runtime::Current();
    // A repeated call for the same runtime must not register the system twice or move the start
    // frame.
    if (state.runtime == &runtime) return;
    if (state.runtime) state.runtime->RemoveSystem(state);
    state.runtime = &runtime;
    state.startFrame = runtime.Time().frame;
    runtime.AddSystem(state, MainThreadDispatcher::SystemOrder);
}

void NextFrameCall::Add(std::function<void()> actionToAdd) {
    auto& state = Calls();
    {
        std::lock_guard lock(state.lock);
        state.actions.push_back(std::move(actionToAdd));
    }
    // Outside the lock, so that a woken loop does not at once block on it.
    engine::WakeFrameLoop();
}

void NextFrameCall::Drain() {
    auto& state = Calls();
    std::lock_guard lock(state.lock);
    while (!state.actions.empty()) {
        // Taken off the queue before it runs, so an action that itself calls Drain cannot run a
        // second time.
        auto action = std::move(state.actions.front());
        state.actions.pop_front();
        Guarded(action);
    }
}

size_t NextFrameCall::Pending() {
    auto& state = Calls();
    std::lock_guard lock(state.lock);
    return state.actions.size();
}

void NextFrameCall::Reset() {
    auto& state = Calls();
    // The stored pointer is used only if it is still the current runtime; otherwise it may point
    // to one already destroyed.
    if (state.runtime && engine::Runtime::Exists() && &engine::Runtime::Current() == state.runtime)
        state.runtime->RemoveSystem(state);
    state.runtime = nullptr;
    std::lock_guard lock(state.lock);
    state.actions.clear();
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    auto& dispatcher = Dispatcher();
    auto& runtime = engine::Runtime::Current();
    // A dispatcher belongs to one runtime. When another is current, a new dispatcher replaces the
    // old one, and actions still queued in the old one are dropped with it.
    if (!dispatcher || dispatcher->_runtime != &runtime) {
        dispatcher = std::make_unique<MainThreadDispatcher>(Key{});
        dispatcher->_runtime = &runtime;
        runtime.AddSystem(*dispatcher, SystemOrder);
    }
    return *dispatcher;
}

MainThreadDispatcher::~MainThreadDispatcher() {
    if (_runtime && engine::Runtime::Exists() && &engine::Runtime::Current() == _runtime) _runtime->RemoveSystem(*this);
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    {
        std::lock_guard lock(_lock);
        _executionQueue.push_back(std::move(action));
    }
    engine::WakeFrameLoop();
}

void MainThreadDispatcher::Update(const engine::FrameTime&) {
    std::lock_guard lock(_lock);
    // Emptiness is checked again after each action, so actions enqueued by an action run in this
    // same update.
    while (!_executionQueue.empty()) {
        auto action = std::move(_executionQueue.front());
        _executionQueue.pop_front();
        if (!action) continue;
        try {
            action();
        } catch (...) {
            engine::Log::Error("[MainThreadDispatcher] Exception in enqueued action:\n{}",
                               DevLog::ExceptionText(std::current_exception()));
        }
    }
}

void MainThreadDispatcher::Reset() { Dispatcher().reset(); }

}  // namespace foundation
