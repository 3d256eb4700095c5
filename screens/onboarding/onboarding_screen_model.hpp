#pragma once
// Turns the onboarding settings into the flat list of pages the coordinator walks through, and at
// the end marks the onboarding completed and copies the child's name and age into the current
// profile and the customer-messaging services.

#include "screens/onboarding/onboarding_settings.hpp"
#include "screens/onboarding/page_records.hpp"

#include <memory>
#include <vector>

namespace core::onboarding {
class OnBoardingStorage;
}
namespace core::profiles {
class IProfilesManager;
class IChildrenDataProvider;
}  // namespace core::profiles
namespace integrations {
class IReteno;
}
namespace services::remote_configs {
class IConfigsProvider;
}

namespace screens::onboarding {

class OnBoardingScreenModel final {
public:
    // The group whose progress bar is one step shorter than its number of flows.
    static constexpr std::string_view ChildInfoGroupId = "group_child_info";

    // Throws std::invalid_argument for a missing service.
    OnBoardingScreenModel(std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                          std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage,
                          std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
                          std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
                          std::shared_ptr<integrations::IReteno> reteno);

    // Every page any parent might see, in showing order; conditions are evaluated later. Flows
    // whose condition or view is missing are left out with an error line. Throws when a settings
    // record cannot be had.
    std::vector<PageDataPtr> GeneratePagesData();
    // Saves the completion and the child's profile. Throws when the current profile has no user data.
    void SetOnBoardingCompleted();

    // Read on first use and kept.
    const OnBoardingSettings& Settings();
    const OnBoardingFlowSettings& FlowSettings();
    OnBoardingViewsSettings& ViewSettings();
    const OnBoardingConditionSettings& Conditions();

private:
    void SaveChildProfile();

    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _onBoardingStorage;
    std::shared_ptr<core::profiles::IProfilesManager> _profilesManager;
    std::shared_ptr<core::profiles::IChildrenDataProvider> _childrenDataProvider;
    std::shared_ptr<integrations::IReteno> _reteno;
    std::shared_ptr<OnBoardingSettings> _settings;
    std::shared_ptr<OnBoardingFlowSettings> _flowSettings;
    std::shared_ptr<OnBoardingViewsSettings> _viewSettings;
    std::shared_ptr<OnBoardingConditionSettings> _conditions;
};

}  // namespace screens::onboarding
