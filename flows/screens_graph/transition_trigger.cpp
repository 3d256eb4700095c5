/*
 * Navigates when an arrival trigger's delay is over, at once or from a task that waits and watches
 * the token, and names triggers for display.
 */
#include "flows/screens_graph/transition_trigger.hpp"

#include "engine/data/value_type.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

namespace flows::graph {

namespace {
engine::Task<> WaitSeconds(float seconds) { co_await engine::Delay(seconds); }

// The parameters are taken by value because the coroutine runs on after Execute has returned. The
// token is checked once more after the wait, so a cancellation that arrives by then still prevents
// navigation.
engine::Task<> NavigateLater(float seconds, std::function<void()> navigate, engine::CancellationToken token) {
    engine::Task<> wait = WaitSeconds(seconds);
    co_await wait.WithCancellation(token);
    if (!token.IsCancelled()) navigate();
}
}  // namespace

void OnArrivalTrigger::Execute(std::function<void()> navigate, engine::CancellationToken token) const {
    if (DelaySeconds <= 0) {
        if (!token.IsCancelled()) navigate();
        return;
    }
    foundation::FrameTaskExtensions::Run(NavigateLater(DelaySeconds, std::move(navigate), std::move(token)));
}

// Null gives "?". A trigger type not handled here falls through to the readable name of its
// dynamic type.
std::string TriggerLabel(const ITransitionTrigger* trigger) {
    if (!trigger) return "?";
    if (dynamic_cast<const OnCompletedTrigger*>(trigger)) return "Completed";
    if (auto* branch = dynamic_cast<const OnBranchTrigger*>(trigger)) return "Branch(" + branch->BranchKey + ")";
    if (auto* arrival = dynamic_cast<const OnArrivalTrigger*>(trigger))
        return fmt::format("Arrival({0}s)", arrival->DelaySeconds);
    return engine::ReadableTypeName(typeid(*trigger));
}

}  // namespace flows::graph
