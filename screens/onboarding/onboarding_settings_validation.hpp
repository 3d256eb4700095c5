#pragma once
// Checks an onboarding configuration against the rules authors follow. The running app does not
// enforce them (it skips what it cannot resolve); content tests and tools do.

#include "screens/onboarding/onboarding_settings.hpp"

#include <functional>
#include <string>
#include <vector>

namespace screens::onboarding {

struct OnboardingConfiguration {
    const OnBoardingSettings* settings = nullptr;
    const OnBoardingFlowSettings* flows = nullptr;
    OnBoardingViewsSettings* views = nullptr;
    const OnBoardingConditionSettings* conditions = nullptr;
    // Whether a page view asset exists; every asset counts as existing when empty.
    std::function<bool(const std::string& prefabId)> hasViewAsset;
};

// One line per broken rule; empty for a valid configuration.
std::vector<std::string> ValidateOnboardingConfiguration(const OnboardingConfiguration& configuration);

}  // namespace screens::onboarding
