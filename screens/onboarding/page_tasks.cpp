/*
 * Wraps a callback in a coroutine that waits, checks the cancellation token and then calls it, and
 * starts that coroutine without giving the caller a task to await.
 */
#include "screens/onboarding/page_tasks.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace screens::onboarding {
namespace {

engine::Task<> AfterDelayAsync(float seconds, engine::CancellationToken token, std::function<void()> then) {
    co_await engine::Delay(seconds);
    // The token is read after the wait, so cancelling does not shorten the delay; it keeps `then`
    // from running.
    if (token.IsCancelled()) co_return;
    then();
}

engine::Task<> OnSuccessAsync(engine::Task<> task, engine::CancellationToken token, std::function<void()> then) {
    // A failure leaves the coroutine here, before `then` is reached.
    co_await task;
    if (token.IsCancelled()) co_return;
    then();
}

}  // namespace

void RunOnSuccess(engine::Task<> task, engine::CancellationToken token, std::function<void()> then) {
    foundation::FrameTaskExtensions::Run(OnSuccessAsync(std::move(task), std::move(token), std::move(then)));
}

void RunAfterDelay(float seconds, engine::CancellationToken token, std::function<void()> then) {
    foundation::FrameTaskExtensions::Run(foundation::FrameTaskExtensions::AttachAppCancellation(
        AfterDelayAsync(seconds, std::move(token), std::move(then))));
}

}  // namespace screens::onboarding
