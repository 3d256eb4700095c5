#pragma once
// Delayed steps of page controllers. A controller is not a scene object, so what it schedules is
// tied to a cancellation source that the controller cancels when its page is left or it ends.

#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"

#include <functional>

namespace screens::onboarding {

// Runs `then` after `seconds` of game time (a paused time scale delays it), unless `token` is
// cancelled first or the application quits. Failures of `then` are logged.
void RunAfterDelay(float seconds, engine::CancellationToken token, std::function<void()> then);

// Runs `then` once `task` has succeeded, unless `token` was cancelled by then. A failed task is
// logged and runs nothing.
void RunOnSuccess(engine::Task<> task, engine::CancellationToken token, std::function<void()> then);

}  // namespace screens::onboarding
