#pragma once
// Starting work from places that cannot await it (button handlers, engine callbacks, listeners),
// so that a started task never fails silently and never reports into a scene being torn down.
//
// TaskExtensions takes work of other threads (a std::future) and reports its outcome through
// callbacks on the main thread: the frame loop polls the future once a frame. Once the application
// has begun to quit, nothing is reported any more.
//
// FrameTaskExtensions starts frame-loop tasks: cancellation is quiet, every other failure is logged
// under the Utils tag.

#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"

#include <chrono>
#include <functional>
#include <future>
#include <initializer_list>

namespace foundation {

namespace detail {
// The innermost of nested exceptions: the failure itself rather than its wrappers.
std::exception_ptr BaseException(std::exception_ptr error);
bool IsCancellation(const std::exception_ptr& error);
// Calls the callback; what it throws is logged as an untagged error, never rethrown.
void SafeCall(const std::function<void()>& callback);
void ThrowIfNoFrameLoop();
}  // namespace detail

namespace detail {
template <class T>
struct Success {
    using Type = std::function<void(T)>;
};
template <>
struct Success<void> {
    using Type = std::function<void()>;
};
}  // namespace detail

template <class T>
using SuccessCallback = typename detail::Success<T>::Type;

class TaskExtensions final {
public:
    // A future holding engine::TaskCancelledError counts as cancelled. The outcome is reported on
    // the main thread by the frame loop, which polls the future once a frame (so also when
    // `useCurrentTaskScheduler` is false: the main thread is one the task system may pick).
    template <class T>
    static void Run(std::future<T> task, SuccessCallback<T> onSuccess = {},
                    std::function<void(std::exception_ptr)> onError = {}, std::function<void()> onCanceled = {},
                    bool useCurrentTaskScheduler = true,
                    const engine::CancellationSource* cancellationTokenSource = nullptr) {
        (void)useCurrentTaskScheduler;
        engine::CancellationToken quitToken = ApplicationQuitCancellationToken::Token();
        engine::CancellationToken callerToken =
            cancellationTokenSource ? cancellationTokenSource->Token() : engine::CancellationToken();
        try {
            detail::ThrowIfNoFrameLoop();
        } catch (...) {
            auto error = std::current_exception();
            detail::SafeCall([&] {
                if (onError) onError(error);
            });
            return;
        }
        Complete<T>(std::move(task).share(), std::move(onSuccess), std::move(onError), std::move(onCanceled), quitToken,
                    callerToken)
            .Forget();
    }

    // Blocks until the work has finished; rethrows its own exception. Never on the main thread with
    // work that needs the main thread to finish.
    template <class T>
    static T RunAsyncMethodSynchronously(std::future<T> asyncFunc) {
        return asyncFunc.get();
    }

private:
    template <class T>
    static engine::Task<> Complete(std::shared_future<T> task, SuccessCallback<T> onSuccess,
                                   std::function<void(std::exception_ptr)> onError, std::function<void()> onCanceled,
                                   engine::CancellationToken quitToken, engine::CancellationToken callerToken) {
        co_await engine::Until([task] { return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        if (quitToken.IsCancelled()) co_return;
        std::exception_ptr error;
        try {
            task.get();
        } catch (...) {
            error = std::current_exception();
        }
        // The caller's cancellation wins over whatever the work did.
        if (callerToken.IsCancelled() || (error && detail::IsCancellation(error))) {
            detail::SafeCall(onCanceled);
            co_return;
        }
        if (error) {
            auto base = detail::BaseException(error);
            DevLog::LogError(DevLog::ExceptionText(base));
            detail::SafeCall([&] {
                if (onError) onError(base);
            });
            co_return;
        }
        detail::SafeCall([&] {
            if (!onSuccess) return;
            if constexpr (std::is_void_v<T>)
                onSuccess();
            else
                onSuccess(task.get());
        });
    }
};

class FrameTaskExtensions final {
public:
    template <class T>
    static void Run(engine::Task<T> task) {
        Observe<T>(std::move(task)).Forget();
    }
    // `onComplete` runs after success, cancellation and failure alike; what it throws is reported by
    // the task library as an unobserved failure.
    static void Run(engine::Task<> task, std::function<void()> onComplete) {
        ObserveThen(std::move(task), std::move(onComplete)).Forget();
    }
    // `onComplete` runs after success only; what it throws is logged like a failure of the task.
    template <class T>
        requires(!std::is_void_v<T>)
    static void Run(engine::Task<T> task, std::function<void(T)> onComplete) {
        ObserveResult<T>(std::move(task), std::move(onComplete)).Forget();
    }

    // A task that ends as `task` does, or cancelled as soon as any token is; `task` itself runs on.
    template <class T>
    static engine::Task<T> AttachExternalCancellations(engine::Task<T> task,
                                                       std::initializer_list<engine::CancellationToken> tokens) {
        return Attach<T>(std::move(task), engine::CancellationSource::Linked(tokens));
    }
    static engine::Task<> AttachAppCancellation(engine::Task<> task) {
        return AttachExternalCancellations(std::move(task), {ApplicationQuitCancellationToken::Token()});
    }
    // The result is dropped.
    template <class T>
        requires(!std::is_void_v<T>)
    static engine::Task<> AttachAppCancellation(engine::Task<T> task) {
        return DropResult<T>(AttachExternalCancellations(std::move(task), {ApplicationQuitCancellationToken::Token()}));
    }

private:
    template <class T>
    static engine::Task<> Observe(engine::Task<T> task) {
        try {
            co_await task;
        } catch (const engine::TaskCancelledError&) {
        } catch (...) {
            DevLog::LogException(LogTags::Utils(), std::current_exception());
        }
    }
    static engine::Task<> ObserveThen(engine::Task<> task, std::function<void()> onComplete);
    template <class T>
    static engine::Task<> ObserveResult(engine::Task<T> task, std::function<void(T)> onComplete) {
        try {
            T result = co_await task;
            if (onComplete) onComplete(std::move(result));
        } catch (const engine::TaskCancelledError&) {
        } catch (...) {
            DevLog::LogException(LogTags::Utils(), std::current_exception());
        }
    }
    template <class T>
    static engine::Task<T> Attach(engine::Task<T> task, engine::CancellationSource linked) {
        if constexpr (std::is_void_v<T>)
            co_await task.WithCancellation(linked.Token());
        else
            co_return co_await task.WithCancellation(linked.Token());
    }
    template <class T>
    static engine::Task<> DropResult(engine::Task<T> task) {
        (void)co_await task;
    }
};

}  // namespace foundation
