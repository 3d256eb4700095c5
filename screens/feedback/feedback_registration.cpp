/*
 * Registers three window screens in the menu's main context, giving each a factory lambda that
 * builds its controller from the setup's container. RegisterFeedback checks its services first and
 * then moves the zone's services into one shared, read-only copy that outlives the call inside the
 * lambdas. The two message forms go through the common helper for their view factory, model and
 * connection checker, while the delete question needs nothing but its view.
 */
#include "screens/feedback/feedback_registration.hpp"

#include "menu/entry/menu_scene.hpp"
#include "menu/entry/menu_screens.hpp"
#include "screens/feedback/delete_feedback_screen.hpp"
#include "screens/feedback/feedback_screen.hpp"
#include "screens/parent_zone/parent_zone_tabs.hpp"
#include "ui/core/screen_views.hpp"

#include <stdexcept>

namespace screens::feedback {

void RegisterFeedback(parent_zone::ParentZoneServices zone,
                      std::shared_ptr<services::device_data::IDeviceData> device) {
    // Checked here so that a missing service fails at registration and not later, when a factory
    // runs and builds its FeedbackModel.
    if (!zone.configs) throw std::invalid_argument("configs");
    if (!device) throw std::invalid_argument("device");
    // The lambdas are kept after this function returns, so they hold shared pointers by value. A
    // reference to the parameter would dangle.
    auto shared = std::make_shared<const parent_zone::ParentZoneServices>(std::move(zone));
    // Each screen's view from its template, the form's model over the menu's accounts.
    auto parts = [shared, device](menu::entry::MenuScreenSetup& setup, ui::core::ScreenType screen,
                                  std::string_view key) {
        auto menuServices = setup.container.Resolve<menu::entry::MenuSceneServices>();
        auto views =
            ui::core::ScreenViews::FromTemplates(setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>())
                ->ForScreen(screen, std::string(key));
        // A new model is made on every run of a form's factory, so the window and the tab do not
        // share one, nor the sender that a model creates lazily.
        auto model = std::make_shared<FeedbackModel>(shared->configs, device, menuServices.authentication);
        return std::tuple{views, model, engine::Ref<services::web::IConnectionChecker>(menuServices.connection)};
    };
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::ContactSupport, menu::entry::MenuScreenKind::Window, menu::entry::MenuContextKind::Main,
        [parts, shared](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            // Without the menu's services there is no controller. The test must come before the
            // helper, which resolves them straight away.
            if (!setup.container.HasBinding<menu::entry::MenuSceneServices>()) return nullptr;
            auto [views, model, connection] =
                parts(setup, ui::core::ScreenType::ContactSupport, ContactSupportTemplate);
            return engine::New<FeedbackScreenController>(views, model, connection, shared->localization);
        });
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::Feedback, menu::entry::MenuScreenKind::Window, menu::entry::MenuContextKind::Main,
        [parts, shared](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            if (!setup.container.HasBinding<menu::entry::MenuSceneServices>()) return nullptr;
            auto [views, model, connection] = parts(setup, ui::core::ScreenType::Feedback, ParentZoneFeedbackTemplate);
            return engine::New<ParentZoneFeedbackScreenController>(parent_zone::ZoneTabBar(setup, *shared), views,
                                                                   model, connection);
        });
    // This factory captures nothing and resolves only the view factory, so it has no check for the
    // menu's services.
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::DeleteFeedback, menu::entry::MenuScreenKind::Window, menu::entry::MenuContextKind::Main,
        [](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            auto views =
                ui::core::ScreenViews::FromTemplates(setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>())
                    ->ForScreen(ui::core::ScreenType::DeleteFeedback, std::string(DeleteFeedbackTemplate));
            return engine::New<DeleteFeedbackScreenController>(views);
        });
}

}  // namespace screens::feedback
