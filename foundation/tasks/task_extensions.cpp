/*
 * Holds the untemplated helpers behind the task starters: they classify and unwrap exceptions,
 * shield callbacks, check for a frame loop, and await a task before its completion callback.
 */
#include "foundation/tasks/task_extensions.hpp"

#include "engine/tasks/scheduler.hpp"

namespace foundation {

// Unwraps one level per pass: A wrapping B wrapping C yields C. A wrapper that holds nothing is
// returned itself. The pointer must not be null, as rethrowing null is undefined.
std::exception_ptr detail::BaseException(std::exception_ptr error) {
    for (;;) {
        try {
            std::rethrow_exception(error);
        } catch (const std::nested_exception& nested) {
            if (!nested.nested_ptr()) return error;
            error = nested.nested_ptr();
        } catch (...) {
            return error;
        }
    }
}

bool detail::IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const engine::TaskCancelledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

void detail::SafeCall(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        DevLog::LogError(DevLog::ExceptionText(std::current_exception()));
    }
}

void detail::ThrowIfNoFrameLoop() {
    if (!engine::Scheduler::Exists())
        throw std::logic_error("no frame loop runs on this thread to report the task's outcome");
}

engine::Task<> FrameTaskExtensions::ObserveThen(engine::Task<> task, std::function<void()> onComplete) {
    try {
        co_await task;
    } catch (const engine::TaskCancelledError&) {
    } catch (...) {
        DevLog::LogException(LogTags::Utils(), std::current_exception());
    }
    // Stands outside the try so that it also runs after cancellation or failure, and its own
    // exceptions leave through this task.
    if (onComplete) onComplete();
}

}  // namespace foundation
