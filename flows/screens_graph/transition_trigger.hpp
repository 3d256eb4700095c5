#pragma once
// What makes a flow leave a screen along an edge of its graph: the screen completing, the screen
// completing with a named branch, or a set time after the flow arrived at it.

#include "engine/tasks/cancellation.hpp"

#include <functional>
#include <memory>
#include <string>

namespace flows::graph {

class ITransitionTrigger {
public:
    virtual ~ITransitionTrigger() = default;
};

class OnCompletedTrigger final : public ITransitionTrigger {};

class OnBranchTrigger final : public ITransitionTrigger {
public:
    OnBranchTrigger() = default;
    explicit OnBranchTrigger(std::string branchKey) : BranchKey(std::move(branchKey)) {}
    std::string BranchKey;
};

class OnArrivalTrigger final : public ITransitionTrigger {
public:
    OnArrivalTrigger() = default;
    explicit OnArrivalTrigger(float delaySeconds) : DelaySeconds(delaySeconds) {}
    // Game time, scaled; 0 or less navigates at once.
    float DelaySeconds = 0;

    // Calls `navigate` after the delay, unless the token is cancelled first (then quietly not).
    void Execute(std::function<void()> navigate, engine::CancellationToken token) const;
};

// How the authoring list names a trigger: "Completed", "Branch(key)", "Arrival(2s)".
std::string TriggerLabel(const ITransitionTrigger* trigger);

}  // namespace flows::graph
