#include "ui/scripted_input/tweens.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace ui::scripted_input {

using foundation::DevLog;

namespace {

constexpr std::string_view ScriptedInputTag = "DoInput";

// Runs the on-complete callback; what it throws is logged, never passed on.
void RunCompletedCallback(const std::function<void()>& completed) {
    if (!completed) return;
    try {
        completed();
    } catch (...) {
        DevLog::LogException(ScriptedInputTag, std::current_exception());
    }
}

engine::Task<bool> FailedCompletion(std::exception_ptr failure) {
    engine::CompletionSource<bool> source;
    source.TrySetException(std::move(failure));
    return source.GetTask();
}

}  // namespace

std::map<const engine::Object*, CoroutineManager::Running>& CoroutineManager::Routines() {
    static std::map<const engine::Object*, Running> routines;
    return routines;
}

void CoroutineManager::Run(const engine::Object& key, engine::Task<> routine, std::function<void()> stop) {
    auto& routines = Routines();
    if (auto found = routines.find(&key); found != routines.end()) {
        DevLog::LogWarning(
            ScriptedInputTag,
            fmt::format("Coroutine for {} is already running. Stopping the previous one.", key.TypeName()));
        auto previous = std::move(found->second);
        routines.erase(found);
        previous.routine.Cancel();
    }
    // A routine that ended in its first step has nothing left to stop.
    if (!routine.IsDone()) routines.insert_or_assign(&key, Running{std::move(routine), std::move(stop)});
}

void CoroutineManager::Kill(const engine::Object& key) {
    auto& routines = Routines();
    auto found = routines.find(&key);
    if (found == routines.end()) return;
    auto running = std::move(found->second);
    routines.erase(found);
    running.routine.Cancel();
}

void CoroutineManager::KillAll() {
    auto routines = std::move(Routines());
    Routines().clear();
    for (auto& [key, running] : routines) running.routine.Cancel();
    for (auto& [key, running] : routines)
        if (running.stop) running.stop();
}

bool CoroutineManager::IsRunning(const engine::Object& key) { return Routines().contains(&key); }

void CoroutineManager::Finished(const engine::Object& key) { Routines().erase(&key); }

engine::CompletionSource<bool>& Routine::Source() {
    if (!_completionSource) _completionSource.emplace();
    return *_completionSource;
}

void Routine::Play() {
    if (_disposed || _playing || _runScheduled) return;
    Start();
}

void Routine::Start() {
    _runScheduled = true;
    engine::Ref<Routine> self(this);
    CoroutineManager::Run(*this, Runner(), [self] { self->Kill(); });
}

engine::Task<bool> Routine::Completion() {
    if (_completed) return engine::Task<bool>::FromResult(true);
    if (_failure) return FailedCompletion(_failure);
    if (_disposed) return engine::Task<bool>::Cancelled();
    auto task = Source().GetTask();
    if (!_runScheduled) Start();
    return task;
}

void Routine::Kill() {
    if (_disposed || _completed) return;
    _disposed = true;
    _playing = false;
    CoroutineManager::Kill(*this);
    StopSteps();
    if (_completionSource) _completionSource->TrySetCancelled();
    _completionSource.reset();
    _onComplete = nullptr;
}

bool Routine::BeginRun() {
    if (_disposed || _playing) return false;
    Source();
    _playing = true;
    return true;
}

void Routine::Stopped() {
    if (_completed) return;
    StopSteps();
    _disposed = true;
    _playing = false;
    CoroutineManager::Finished(*this);
    if (_completionSource) _completionSource->TrySetCancelled();
    _completionSource.reset();
    _onComplete = nullptr;
}

void Routine::Failed(std::exception_ptr failure) {
    _failure = std::move(failure);
    _disposed = true;
    _playing = false;
    CoroutineManager::Finished(*this);
    if (_completionSource) _completionSource->TrySetException(_failure);
    _completionSource.reset();
    _onComplete = nullptr;
}

void Routine::Completed() {
    _completed = true;
    _playing = false;
    CoroutineManager::Finished(*this);
    if (_completionSource) _completionSource->TrySetResult(true);
    _completionSource.reset();
    RunCompletedCallback(_onComplete);
    _onComplete = nullptr;
    _disposed = true;
}

Tween& Tween::SetBeforeDelay(float seconds) {
    _beforeDelay = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::SetAfterDelay(float seconds) {
    _afterDelay = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::SetInterval(float seconds) {
    _interval = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::SetLoops(int loops) {
    _loops = loops < 2 ? 1 : loops;
    return *this;
}
Tween& Tween::SetOnComplete(std::function<void()> completed) {
    SetCompleted(std::move(completed));
    return *this;
}

void Tween::StopSteps() {
    if (auto loop = std::exchange(_loop, std::nullopt); loop && !loop->IsDone()) loop->Cancel();
}

engine::Task<> Tween::Runner() {
    if (!BeginRun()) co_return;
    try {
        if (_beforeDelay > 0) co_await engine::DelayUnscaled(_beforeDelay);
        Resolve();
        for (int loop = 0; loop < _loops; ++loop) {
            _loop = Process();
            co_await *_loop;
            _loop.reset();
            if (loop + 1 < _loops && _interval > 0) co_await engine::DelayUnscaled(_interval);
        }
        if (_afterDelay > 0) co_await engine::DelayUnscaled(_afterDelay);
    } catch (const engine::TaskCancelledError&) {
        Stopped();
        throw;
    } catch (...) {
        // The gesture failed (a path that names no object).
        Failed(std::current_exception());
        co_return;
    }
    Completed();
}

Sequence& Sequence::Append(engine::Ref<Tween> tween) {
    _steps.emplace_back(std::move(tween));
    return *this;
}
Sequence& Sequence::AppendDelay(float seconds) {
    _steps.emplace_back(std::max(seconds, 0.0f));
    return *this;
}
Sequence& Sequence::SetOnComplete(std::function<void()> completed) {
    SetCompleted(std::move(completed));
    return *this;
}

engine::Task<> Sequence::Runner() {
    if (!BeginRun()) co_return;
    try {
        while (!_steps.empty() && !IsDisposed()) {
            auto step = std::move(_steps.front());
            _steps.pop_front();
            if (const auto* seconds = std::get_if<float>(&step))
                co_await engine::DelayUnscaled(*seconds);
            else
                co_await std::get<engine::Ref<Tween>>(step)->Completion();
        }
    } catch (const engine::TaskCancelledError&) {
        // The sequence, or the tween of its current step, was stopped.
        Stopped();
        throw;
    } catch (...) {
        Failed(std::current_exception());
        co_return;
    }
    Completed();
}

}  // namespace ui::scripted_input
