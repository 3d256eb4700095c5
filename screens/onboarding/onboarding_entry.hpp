#pragma once
// The questionnaire as a screen of the menu's main context. The app hands over the services once;
// each time the menu enters, its maker builds the screen, its pages coordinator and page factory,
// with the views made from templates under the menu's screen root (the menu binds its view factory
// as a std::shared_ptr<ui::core::IViewFactory>).

#include "screens/onboarding/page_services.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/view_factory.hpp"

#include <memory>
#include <string>

namespace core::condition_checker {
class IConditionChecker;
}
namespace integrations {
class IReteno;
}
namespace services::remote_configs {
class IConfigsProvider;
}

namespace screens::onboarding {

// The template the questionnaire's screen view is made from.
inline constexpr const char* OnboardingScreenTemplate = "onboarding_screen";

struct OnboardingScreenServices {
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    std::shared_ptr<core::condition_checker::IConditionChecker> conditions;
    // Optional: without it the child's name and age reach no messaging service.
    std::shared_ptr<integrations::IReteno> reteno;
    // Answers, profiles and children data are required; see PageServices for the rest.
    PageServices pages;
};

// Registers the screen with the menu (a later call replaces the earlier). Throws
// std::invalid_argument naming "configs", "conditions", "onBoardingStorage", "profilesManager" or
// "childrenDataProvider".
void RegisterOnboardingScreen(OnboardingScreenServices services);

}  // namespace screens::onboarding
