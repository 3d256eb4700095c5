#include "screens/parent_zone/parent_zone_registration.hpp"

#include "menu/entry/menu_screens.hpp"
#include "menu/entry/menu_ui_contexts.hpp"
#include "screens/parent_zone/more_activities.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_views.hpp"

#include <stdexcept>

namespace screens::parent_zone {
namespace {

using ui::core::ScreenType;

// The menu scene's one tab bar, made by the first tab screen that needs it.
engine::Ref<ParentZoneTabController> TabController(menu::entry::MenuScreenSetup& setup,
                                                   const ParentZoneServices& services) {
    if (setup.container.HasBinding<ParentZoneTabController>())
        return setup.container.Resolve<ParentZoneTabController>();
    auto* menuContext = dynamic_cast<menu::entry::MenuContextBase*>(&setup.context);
    auto offered = [menuContext](ScreenType screen) { return !menuContext || menuContext->HasScreen(screen); };
    auto tabs = std::make_shared<ParentZoneTabsProvider>(services.crossPromo.get(), *services.configs, offered);
    auto controller =
        engine::New<ParentZoneTabController>(setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>(),
                                             services.localization, std::string(TabBarTemplate), tabs);
    // The context owns the zone's screens, and with them the bar: it is not the bar's to keep.
    controller->Initialize(std::shared_ptr<ui::core::IUIContext>(&setup.context, [](ui::core::IUIContext*) {}));
    setup.container.Bind<ParentZoneTabController>().FromInstance(controller);
    return controller;
}

}  // namespace

void RegisterParentZone(ParentZoneServices services) {
    if (!services.configs) throw std::invalid_argument("configs");
    auto shared = std::make_shared<const ParentZoneServices>(std::move(services));
    menu::entry::MenuScreens::Register(
        ScreenType::MoreActivities, menu::entry::MenuScreenKind::Window, menu::entry::MenuContextKind::Main,
        [shared](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            const auto& s = *shared;
            if (!s.crossPromo || s.crossPromo->CrossPromoItems().empty()) return nullptr;
            // The tab's view, made from its template by the menu's view factory.
            auto views =
                ui::core::ScreenViews::FromTemplates(setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>())
                    ->ForScreen(ScreenType::MoreActivities, std::string(MoreActivitiesTemplate));
            return engine::New<MoreActivitiesScreenAdapter>(std::make_shared<MoreActivitiesScreenModel>(s.crossPromo),
                                                            TabController(setup, s), s.crossPromo, views, s.configs);
        });
}

}  // namespace screens::parent_zone
