/*
 * Bundles three shared pointers to const data that are set at construction and read through
 * accessors. A default-constructed context holds nulls, so callers must check each part before
 * using it.
 */
#pragma once
// Everything a transition template is given: the transition, the chosen setting and its flow.

#include "flows/transitions/transition.hpp"
#include "flows/transitions/transition_settings.hpp"

#include <memory>

namespace flows::transitions {

class TransitionContext {
public:
    TransitionContext() = default;
    TransitionContext(std::shared_ptr<const ITransition> transition, std::shared_ptr<const TransitionSettings> settings,
                      std::shared_ptr<const Flow> flow)
        : _transition(std::move(transition)), _settings(std::move(settings)), _flow(std::move(flow)) {}

    // The accessors return references into the context, so copy the pointer to outlive it.
    const std::shared_ptr<const ITransition>& Transition() const { return _transition; }
    const std::shared_ptr<const TransitionSettings>& Settings() const { return _settings; }
    const std::shared_ptr<const Flow>& Flow() const { return _flow; }

private:
    std::shared_ptr<const ITransition> _transition;
    std::shared_ptr<const TransitionSettings> _settings;
    // Qualified because the Flow() accessor hides the type's name here.
    std::shared_ptr<const transitions::Flow> _flow;
};

}  // namespace flows::transitions
