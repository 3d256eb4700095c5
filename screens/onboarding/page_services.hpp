#pragma once
// The app-wide services the onboarding pages are built with. The menu binds one PageServices into
// its container; the page factory hands each page what it uses. Marked ones may be null: a page
// that needs a missing one fails when it is built.

#include "engine/core/object.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "screens/onboarding/learning_expectations_data.hpp"

#include <memory>

namespace core::formatting {
class IFormatParametersProvider;
}
namespace core::milestones {
class IMilestonesSystem;
}
namespace core::onboarding {
class OnBoardingStorage;
}
namespace core::profiles {
class IProfilesManager;
class IChildrenDataProvider;
}  // namespace core::profiles
namespace integrations {
class IAppsFlyerConversionDataRefresher;
}
namespace services::localization {
class ILocalizationSystem;
}
namespace ui::core {
class IUIContext;
}

namespace screens::onboarding {

// The onboarding's authored tables by learning goal. Each load gives the caller its own reference;
// dropping it releases the table.
class IOnboardingContent {
public:
    virtual ~IOnboardingContent() = default;
    // Throw std::runtime_error when the table is not in the content.
    virtual std::shared_ptr<const MilestoneLearningExpectationData> LoadSkillLevelData() = 0;
    virtual std::shared_ptr<const OnBoardingLearningExpectationsLocalizationStorage> LoadGoalsLocalization() = 0;
};

struct PageServices {
    std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage;
    std::shared_ptr<core::profiles::IProfilesManager> profilesManager;
    std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider;
    std::shared_ptr<core::milestones::IMilestonesSystem> milestonesSystem;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters;
    std::shared_ptr<IOnboardingContent> content;
    // Optional: without them the sign-in entry, the sign-up page and the attribution refresh are
    // not available.
    engine::Ref<integrations::IAuthenticationService> authentication;
    // The context the account screens open in; it outlives the menu's pages.
    ui::core::IUIContext* authenticationContext = nullptr;
    std::shared_ptr<integrations::IAppsFlyerConversionDataRefresher> conversionDataRefresher;
};

}  // namespace screens::onboarding
