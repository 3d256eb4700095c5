/*
 * Resolves a choice key to its text; an empty member name is returned as is, unlike empty free
 * text.
 */
#include "core/onboarding/onboarding_choice_key.hpp"

#include <stdexcept>

namespace core::onboarding {

const std::string& OnboardingChoiceKey::Choice() const {
    if (!_useManualInput) return _choice;
    if (_manualChoice.empty()) throw std::logic_error("Manual choice must be set when manual input is enabled");
    return _manualChoice;
}

}  // namespace core::onboarding
