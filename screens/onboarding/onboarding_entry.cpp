/*
 * Checks the services once, at registration, then gives the menu a maker that builds a new set of
 * screen objects on every call. Within a call the order follows the dependencies: the child
 * container comes first, then the page factory that works from it, the coordinator that takes the
 * factory, and the model. The adapter receives the model and the coordinator together with the
 * screen's views.
 */
#include "screens/onboarding/onboarding_entry.hpp"

#include "core/condition_checker/condition_checker.hpp"
#include "integrations/messaging/reteno.hpp"
#include "menu/entry/menu_screens.hpp"
#include "screens/onboarding/onboarding_screen.hpp"
#include "screens/onboarding/onboarding_screen_model.hpp"
#include "screens/onboarding/page_factory.hpp"
#include "screens/onboarding/pages_coordinator.hpp"
#include "ui/core/screen_views.hpp"

#include <stdexcept>

namespace screens::onboarding {

void RegisterOnboardingScreen(OnboardingScreenServices services) {
    // A missing service fails the registration itself, not the first opening of the screen; the
    // first one missing in this order is the one named.
    if (!services.configs) throw std::invalid_argument("configs");
    if (!services.conditions) throw std::invalid_argument("conditions");
    if (!services.pages.onBoardingStorage) throw std::invalid_argument("onBoardingStorage");
    if (!services.pages.profilesManager) throw std::invalid_argument("profilesManager");
    if (!services.pages.childrenDataProvider) throw std::invalid_argument("childrenDataProvider");
    // Filled in before the services become const below, so the maker can pass reteno on without a
    // null test.
    if (!services.reteno) services.reteno = std::make_shared<integrations::NullReteno>();

    // The lambda holds only this pointer, so copying the maker does not copy the services, and no
    // call can swap a service for the next one.
    auto shared = std::make_shared<const OnboardingScreenServices>(std::move(services));
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::OnBoarding, menu::entry::MenuScreenKind::Window, menu::entry::MenuContextKind::Main,
        [shared](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            const auto& s = *shared;
            // Resolved on each call from the container being set up, not captured at registration.
            auto views = setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>();
            // The pages find their services in a container of the screen's own.
            auto pagesContainer = setup.container.CreateChild("Onboarding");
            pagesContainer->Bind<PageServices>().FromInstance(s.pages);
            auto factory = std::make_shared<PageFactory>(pagesContainer, views);
            auto coordinator = std::make_shared<PagesCoordinator>(s.conditions, factory);
            auto model = std::make_shared<OnBoardingScreenModel>(
                s.configs, s.pages.onBoardingStorage, s.pages.profilesManager, s.pages.childrenDataProvider, s.reteno);
            auto screenViews = ui::core::ScreenViews::FromTemplates(views)->ForScreen(ui::core::ScreenType::OnBoarding,
                                                                                      OnboardingScreenTemplate);
            return engine::New<OnBoardingScreenAdapter>(screenViews, model, coordinator);
        });
}

}  // namespace screens::onboarding
