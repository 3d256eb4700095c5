/*
 * Gathers the type registrations of the onboarding screen behind one call. The screen's event
 * enum, the text bind, the page view and the screen view are added directly, and the remaining
 * types come from one Register function per group, such as the five components added by
 * RegisterViewToolTypes. A new group becomes known to the registry through this path only once its
 * function is called here.
 */
#include "screens/onboarding/onboarding_view_types.hpp"

#include "engine/data/type_registry.hpp"
#include "screens/onboarding/account_page_views.hpp"
#include "screens/onboarding/age_page_views.hpp"
#include "screens/onboarding/choice_elements.hpp"
#include "screens/onboarding/choice_page_views.hpp"
#include "screens/onboarding/greeting_page_views.hpp"
#include "screens/onboarding/learning_plan_page_views.hpp"
#include "screens/onboarding/loading_page_views.hpp"
#include "screens/onboarding/milestone_page_views.hpp"
#include "screens/onboarding/name_page_views.hpp"
#include "screens/onboarding/onboarding_screen.hpp"
#include "screens/onboarding/onboarding_view_elements.hpp"
#include "screens/onboarding/onboarding_view_tools.hpp"
#include "screens/onboarding/page_view.hpp"
#include "screens/onboarding/page_view_header.hpp"
#include "screens/onboarding/slider_page_views.hpp"
#include "screens/onboarding/tibo_view.hpp"

namespace screens::onboarding {

void RegisterOnboardingViewTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<OnBoardingScreenEvent>();
    // These two are added under an explicit name, so renaming the C++ type leaves the registered
    // name as it is until the string is changed too.
    registry.Add<PageTextBind>("PageTextBind");
    registry.Add<PageView>("PageView");
    registry.Add<OnBoardingScreenView>();
    RegisterTiboViewTypes(registry);
    RegisterViewToolTypes(registry);
    RegisterChoiceElementTypes(registry);
    RegisterChoicePageViewTypes(registry);
    RegisterSliderViewTypes(registry);
    RegisterOnboardingElementTypes(registry);
    RegisterLearningPlanViewTypes(registry);
    RegisterAccountPageViewTypes(registry);
    RegisterNamePageViewTypes(registry);
    RegisterLoadingPageViewTypes(registry);
    RegisterPageViewHeaderTypes(registry);
    RegisterAgePageViewTypes(registry);
    RegisterMilestonePageViewTypes(registry);
    RegisterGreetingPageViewTypes(registry);
}

}  // namespace screens::onboarding
