/*
 * Registers a factory for each parents' zone screen with the menu, all of them sharing one
 * Registered object. RegisterParentZone checks and stores the services, and Offer wraps each
 * factory so that it receives the current menu setup together with that shared state. Controllers
 * are built when the menu runs a factory, not at registration. Factories that need profile or
 * account services go through Area(), which fetches them on first use, and those with tabs go
 * through ZoneTabBar, which keeps one bar per container.
 */
#include "screens/parent_zone/parent_zone_registration.hpp"

#include "menu/entry/menu_screens.hpp"
#include "menu/entry/menu_ui_contexts.hpp"
#include "screens/parent_zone/child_profiles.hpp"
#include "screens/parent_zone/children_overlay.hpp"
#include "screens/parent_zone/more_activities.hpp"
#include "screens/parent_zone/profiles_manager_screen.hpp"
#include "screens/parent_zone/report_tabs.hpp"
#include "screens/parent_zone/review_collection.hpp"
#include "screens/parent_zone/settings_screen.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_views.hpp"

#include <stdexcept>

namespace screens::parent_zone {
namespace {

using menu::entry::MenuContextKind;
using menu::entry::MenuScreenKind;
using menu::entry::MenuScreenSetup;
using ui::core::ScreenType;

// Held by shared_ptr in each registered factory, so it lives as long as any of them does.
struct Registered {
    ParentZoneServices zone;
    // Resolved at the first menu scene.
    std::optional<ParentsAreaServices> area;

    // Stores the services after the check has passed, so a failed attempt leaves the cache empty
    // and the next call asks zone.area() again. After a success the same object is returned each
    // time, which lets factories keep a reference to it while they build.
    const ParentsAreaServices& Area() {
        if (!area) {
            auto made = zone.area();
            if (!made.profiles || !made.childrenData || !made.formatParameters || !made.vibration ||
                !made.audioVolume || !made.authentication || !made.accountDeletion)
                throw std::invalid_argument("The parents' zone lacks one of its services");
            area = std::move(made);
        }
        return *area;
    }
};

}  // namespace

// The first tabbed screen made in a container builds the bar, and later ones get the same
// instance. A new container gets a new bar.
engine::Ref<ParentZoneTabController> ZoneTabBar(MenuScreenSetup& setup, const ParentZoneServices& services) {
    if (setup.container.HasBinding<ParentZoneTabController>())
        return setup.container.Resolve<ParentZoneTabController>();
    auto* menuContext = dynamic_cast<menu::entry::MenuContextBase*>(&setup.context);
    // When the context is not a MenuContextBase the cast gives null and every screen counts as
    // offered; otherwise the context decides.
    auto offered = [menuContext](ScreenType screen) { return !menuContext || menuContext->HasScreen(screen); };
    // The promo pointer may be null here, while configs is dereferenced and relies on the check in
    // RegisterParentZone.
    auto tabs = std::make_shared<ParentZoneTabsProvider>(services.crossPromo.get(), *services.configs, offered);
    auto controller =
        engine::New<ParentZoneTabController>(setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>(),
                                             services.localization, std::string(TabBarTemplate), tabs);
    // The context owns the zone's screens, and with them the bar: it is not the bar's to keep.
    controller->Initialize(std::shared_ptr<ui::core::IUIContext>(&setup.context, [](ui::core::IUIContext*) {}));
    // Bound after Initialize, so a bar whose setup throws is not left in the container for the
    // next screen to find.
    setup.container.Bind<ParentZoneTabController>().FromInstance(controller);
    return controller;
}

namespace {

// A screen's view, made from its template by the menu's view factory.
std::shared_ptr<ui::core::ScreenViews> Views(MenuScreenSetup& setup, ScreenType screen, std::string_view key) {
    return ui::core::ScreenViews::FromTemplates(setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>())
        ->ForScreen(screen, std::string(key));
}

using Make = std::function<ui::core::ScreenControllerPtr(MenuScreenSetup&, Registered&)>;

// The closure copies both the shared state and the factory, so nothing in it depends on
// RegisterParentZone still running.
void Offer(const std::shared_ptr<Registered>& registered, ScreenType key, MenuScreenKind kind, Make make) {
    menu::entry::MenuScreens::Register(key, kind, MenuContextKind::Main,
                                       [registered, make](MenuScreenSetup& setup) { return make(setup, *registered); });
}

}  // namespace

// Required services are checked before anything is registered, so a throw leaves the menu
// untouched. A null crossPromo is accepted: the promo screen is then not made.
void RegisterParentZone(ParentZoneServices services) {
    if (!services.configs) throw std::invalid_argument("configs");
    if (!services.localization) throw std::invalid_argument("localization");
    if (!services.area) throw std::invalid_argument("area");
    auto r = std::make_shared<Registered>();
    r->zone = std::move(services);
    const auto Window = MenuScreenKind::Window;

    // The factories capture nothing. Inside them, r is the Registered that Offer passes in, not
    // the shared_ptr of the same name outside.
    Offer(r, ScreenType::MoreActivities, Window,
          [](MenuScreenSetup& setup, Registered& r) -> ui::core::ScreenControllerPtr {
              const auto& s = r.zone;
              // Tested each time the factory runs, so the answer follows the promoted items of
              // that moment. This comes before ZoneTabBar, so a refused screen does not create the
              // bar.
              if (!s.crossPromo || s.crossPromo->CrossPromoItems().empty()) return nullptr;
              return engine::New<MoreActivitiesScreenAdapter>(
                  std::make_shared<MoreActivitiesScreenModel>(s.crossPromo), ZoneTabBar(setup, s), s.crossPromo,
                  Views(setup, ScreenType::MoreActivities, MoreActivitiesTemplate), s.configs);
          });
    // Calls Area() first, so a missing service throws before any view or tab bar is made.
    Offer(r, ScreenType::Settings, Window, [](MenuScreenSetup& setup, Registered& r) -> ui::core::ScreenControllerPtr {
        const auto& a = r.Area();
        return engine::New<SettingsScreenController>(Views(setup, ScreenType::Settings, SettingsTemplate), a.vibration,
                                                     r.zone.localization, a.audioVolume, ZoneTabBar(setup, r.zone));
    });
    // The add and edit forms are built without the tab bar.
    Offer(r, ScreenType::AddChildProfile, Window,
          [](MenuScreenSetup& setup, Registered& r) -> ui::core::ScreenControllerPtr {
              const auto& a = r.Area();
              return engine::New<AddChildProfileScreenController>(
                  Views(setup, ScreenType::AddChildProfile, AddChildTemplate), a.profiles, a.childrenData,
                  r.zone.localization);
          });
    Offer(r, ScreenType::EditChildProfile, Window,
          [](MenuScreenSetup& setup, Registered& r) -> ui::core::ScreenControllerPtr {
              const auto& a = r.Area();
              return engine::New<EditChildProfileScreenController>(
                  Views(setup, ScreenType::EditChildProfile, EditChildTemplate), a.profiles, a.childrenData);
          });
    Offer(r, ScreenType::ProfilesManager, Window,
          [](MenuScreenSetup& setup, Registered& r) -> ui::core::ScreenControllerPtr {
              const auto& a = r.Area();
              // Resolved by id, to get the authentication context and not another binding of the
              // same interface.
              auto authentication = setup.container.Resolve<std::shared_ptr<ui::core::IUIContext>>(
                  std::string(menu::entry::AuthenticationUIContext::ContainerId));
              return engine::New<ProfilesManagerScreenAdapter>(
                  Views(setup, ScreenType::ProfilesManager, ProfilesTemplate), a.childrenData, a.profiles,
                  ZoneTabBar(setup, r.zone), engine::New<ProfilesScreenModel>(a.authentication, a.accountDeletion),
                  authentication);
          });
    // Does without Area(), as does the review collection below, so a missing area service does not
    // stop either from being made.
    Offer(r, ScreenType::TimeLimit, Window, [](MenuScreenSetup& setup, Registered& r) -> ui::core::ScreenControllerPtr {
        return engine::New<TimeLimitScreenController>(ZoneTabBar(setup, r.zone),
                                                      Views(setup, ScreenType::TimeLimit, TimeLimitTemplate));
    });
    Offer(r, ScreenType::ReviewCollection, Window,
          [](MenuScreenSetup& setup, Registered& r) -> ui::core::ScreenControllerPtr {
              return engine::New<ReviewCollectionScreenAdapter>(
                  ZoneTabBar(setup, r.zone), Views(setup, ScreenType::ReviewCollection, ReviewCollectionTemplate),
                  std::make_shared<ReviewCollectionModel>());
          });
    // Receives the same profiles manager as the overlay below, so both work with the same current
    // child.
    Offer(r, ScreenType::ProgressReport, Window,
          [](MenuScreenSetup& setup, Registered& r) -> ui::core::ScreenControllerPtr {
              const auto& a = r.Area();
              return engine::New<ProgressReportScreenController>(
                  ZoneTabBar(setup, r.zone), Views(setup, ScreenType::ProgressReport, ProgressReportTemplate),
                  a.profiles, a.childrenData, a.formatParameters);
          });
    // Registered as a Popup, unlike the Window screens above. Each controller gets a new model,
    // but the models wrap the one profiles manager cached by Area(), so a switch made here is seen
    // by the other screens using it.
    Offer(r, ScreenType::ChildrenProfilesOverlay, MenuScreenKind::Popup,
          [](MenuScreenSetup& setup, Registered& r) -> ui::core::ScreenControllerPtr {
              const auto& a = r.Area();
              return engine::New<ChildrenProfilesOverlayScreenAdapter>(
                  Views(setup, ScreenType::ChildrenProfilesOverlay, ChildrenOverlayTemplate),
                  std::make_shared<ChildrenProfilesOverlayScreenModel>(a.profiles), a.childrenData);
          });
}

}  // namespace screens::parent_zone
