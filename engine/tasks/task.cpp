/*
 * Carries a task's outcome from its coroutine to whoever awaits it. unhandled_exception sorts the
 * exception into a status, the final suspend hands that to Complete, and the waiters resumed there
 * meet it again through Rethrow. A failure that no one reads is logged instead: by Complete or
 * MarkForgotten for a forgotten task, otherwise by the destructor of the state.
 */
#include "engine/tasks/task.hpp"

namespace engine::detail {

TaskStateBase::~TaskStateBase() {
    if (_status == TaskStatus::Failed && !_observed && !_forgotten) {
        try {
            std::rethrow_exception(_error);
        } catch (const std::exception& error) {
            Log::Error("a task failed and nobody awaited it: {}", error.what());
        } catch (...) {
            Log::Error("a task failed and nobody awaited it");
        }
    }
}

void TaskStateBase::Complete(TaskStatus status, std::exception_ptr error) {
    _status = status;
    _error = error;
    if (status == TaskStatus::Failed && _forgotten) {
        _observed = true;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            Log::Error("task failed: {}", failure.what());
        } catch (...) {
            Log::Error("task failed with an unknown exception");
        }
    }
    // A resumed waiter may release the last other Ref to this state.
    Ref<TaskStateBase> keep(this);
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& wait : waiters) wait->Resume();
}

void TaskStateBase::Rethrow() {
    _observed = true;
    if (_status == TaskStatus::Cancelled) throw TaskCancelledError();
    if (_status == TaskStatus::Failed) std::rethrow_exception(_error);
}

void TaskStateBase::MarkForgotten() {
    _forgotten = true;
    if (_status == TaskStatus::Failed && !_observed) {
        _forgotten = false;
        _observed = true;
        try {
            std::rethrow_exception(_error);
        } catch (const std::exception& failure) {
            Log::Error("task failed: {}", failure.what());
        } catch (...) {
            Log::Error("task failed with an unknown exception");
        }
    }
}

void PromiseBase::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const TaskCancelledError&) {
        _status = TaskStatus::Cancelled;
    } catch (const DestroyedObjectError& error) {
        Log::Warning("a task ended on a destroyed object: {}", error.what());
        _status = TaskStatus::Cancelled;
    } catch (...) {
        _status = TaskStatus::Failed;
        _error = std::current_exception();
    }
}

void PromiseBase::AfterResume() {
    // Moving clears _current, so the finished wait is not kept. It is null when the co_await did
    // not suspend; then StopRequested alone decides.
    Ref<Wait> wait = std::move(_current);
    if ((wait && wait->WasCancelled()) || StopRequested()) throw TaskCancelledError();
}

void PromiseBase::Cancel() {
    // A task that is running has no open wait to cancel; the flag makes its next co_await throw.
    _cancelRequested = true;
    if (_current && !_current->IsDone()) {
        Ref<Wait> wait = _current;
        wait->Cancel();
    }
}

}  // namespace engine::detail
