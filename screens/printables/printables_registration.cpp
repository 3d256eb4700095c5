/*
 * Registers the printables window and the speech redirect popup with the menu, each as a function
 * that builds its controller on request. The services given are moved into one constant record
 * that these functions share, so it outlives the registering call. The window's function takes the
 * menu scene's services from the container and fills a set of smaller builders for the tabs, the
 * pack screen and the test screen. PrintablesScreensFactory runs those when the coordinator asks
 * for a part, so a part's own services are asked for only then.
 */
#include "screens/printables/printables_registration.hpp"

#include "menu/entry/menu_scene.hpp"
#include "menu/entry/menu_screens.hpp"
#include "screens/printables/pack_opened_screens.hpp"
#include "screens/printables/pack_screen.hpp"
#include "screens/printables/printables_screens.hpp"
#include "screens/printables/progress_tab.hpp"
#include "screens/printables/sheets_tab.hpp"
#include "screens/printables/speech_redirect_popup.hpp"
#include "screens/printables/tests_tab.hpp"
#include "ui/core/screen_views.hpp"

#include <stdexcept>

namespace screens::printables {

void RegisterPrintables(PrintablesAreaServices services) {
    // Checked before the move below empties the argument. For the last three only the functions
    // themselves can be tested here, since what they return has not been asked for yet.
    if (!services.configs) throw std::invalid_argument("configs");
    if (!services.localization) throw std::invalid_argument("localization");
    if (!services.deviceData) throw std::invalid_argument("deviceData");
    if (!services.printables) throw std::invalid_argument("printables");
    if (!services.pack) throw std::invalid_argument("pack");
    if (!services.programme) throw std::invalid_argument("programme");
    auto shared = std::make_shared<const PrintablesAreaServices>(std::move(services));
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::Printables, menu::entry::MenuScreenKind::Window, menu::entry::MenuContextKind::Main,
        [shared](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            // A container without the menu's services gets null, meaning no controller, while
            // services that are bound but lack the conditions or the connection checker count as
            // an error and throw.
            if (!setup.container.HasBinding<menu::entry::MenuSceneServices>()) return nullptr;
            auto menuServices = setup.container.Resolve<menu::entry::MenuSceneServices>();
            if (!menuServices.conditions) throw std::logic_error("The printables area needs the display conditions");
            if (!menuServices.connection) throw std::logic_error("The printables area needs the connection checker");
            // Disposing these lets go of what they drew; the menu's templates stay with the menu.
            auto views = ui::core::ScreenViews::FromTemplates(
                setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>());
            auto triggers = setup.container.Resolve<std::shared_ptr<ui::invokers::ITriggerScreenInvoker>>();
            // One provider is asked for per coordinator and shared by the progress tab, the sheets
            // tab and the pack screen.
            auto provider = shared->printables();
            if (!provider) throw std::logic_error("The printables area needs the printables provider");
            engine::Ref<services::web::IConnectionChecker> connection(menuServices.connection);
            auto orientation = std::make_shared<foundation::DeviceScreenOrientationProvider>();

            PrintablesScreensFactory::Builders builders;
            // Only the container's address is captured, and it is used when the progress tab is
            // first made, after this function has returned. The container must therefore still be
            // alive at that point.
            engine::Container* container = &setup.container;
            // The templates without the wrapper, kept so that the progress tab can give its two
            // extra screens a ScreenViews each. Were they to share the area's views, disposing one
            // screen would also let go of what the others drew.
            auto templates = setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>();
            builders.tabs[TabType::Progress] = [provider, shared, container, templates](
                                                   ui::core::IViewFactory& factory,
                                                   const std::string& key) -> engine::Ref<ITabController> {
                // Incomplete services throw from here through CreateTab and NavigateTo, neither of
                // which catches the error, so the tab is not entered.
                auto programme = shared->programme();
                if (!programme.profiles || !programme.childrenData || !programme.formatParameters)
                    throw std::logic_error("The printables programme needs the profiles and the child's name");
                auto progress = container->Resolve<core::printables::PrintablesProgressManager>();
                // The same function that the pack screen's builder calls; only the pack ids are
                // kept, as this tab has no use for the loader or the gallery.
                auto packIds = shared->pack().packIds;
                auto* view = factory.Create<PrintablesProgressTabScreenView>(key);
                // Each screen lets go of its own views.
                auto packOpened = engine::New<PrintablesPackOpenedScreenController>(
                    ui::core::ScreenViews::FromTemplates(templates), programme.profiles, programme.childrenData,
                    shared->localization, programme.formatParameters);
                auto categories = engine::New<PrintablesPackCategorySelectionScreenController>(
                    ui::core::ScreenViews::FromTemplates(templates), progress, packIds, shared->localization);
                return engine::New<PrintablesProgressTabController>(engine::Ref<PrintablesProgressTabScreenView>(view),
                                                                    progress, packOpened, categories, provider,
                                                                    shared->localization);
            };
            builders.tabs[TabType::Sheets] = [provider, shared](ui::core::IViewFactory& factory,
                                                                const std::string& key) -> engine::Ref<ITabController> {
                auto* view = factory.Create<PrintablesSheetsTabScreenView>(key);
                return engine::New<PrintablesSheetsTabController>(engine::Ref<PrintablesSheetsTabScreenView>(view),
                                                                  provider, shared->localization);
            };
            builders.tabs[TabType::Tests] = [shared](ui::core::IViewFactory& factory,
                                                     const std::string& key) -> engine::Ref<ITabController> {
                auto* view = factory.Create<PrintablesTestsTabScreenView>(key);
                return engine::New<PrintablesTestsTabController>(engine::Ref<PrintablesTestsTabScreenView>(view),
                                                                 shared->localization);
            };
            builders.packScreen = [provider, shared, connection](
                                      ui::core::IViewFactory& factory,
                                      const std::string& key) -> engine::Ref<IPrintablesPackScreenController> {
                auto pack = shared->pack();
                // The error type matters: Initialize in the coordinator catches std::logic_error
                // around the pack screen and carries on without it. The std::invalid_argument that
                // the controller's constructor throws derives from it and is caught too, but a
                // std::runtime_error would end the visit.
                if (!pack.loader || !pack.gallery || !pack.packIds)
                    throw std::logic_error("The pack screen needs the printables loader, gallery and pack ids");
                auto* view = factory.Create<PrintablesPackScreenView>(key);
                return engine::New<PrintablesPackScreenController>(engine::Ref<PrintablesPackScreenView>(view),
                                                                   pack.loader, provider, pack.gallery, connection,
                                                                   shared->localization, pack.packIds);
            };
            builders.testScreen = [shared, connection, triggers, orientation](
                                      ui::core::IViewFactory& factory,
                                      const std::string& key) -> engine::Ref<IPrintablesTestScreenController> {
                auto* view = factory.Create<PrintablesTestScreenView>(key);
                return engine::New<PrintablesTestScreenController>(engine::Ref<PrintablesTestScreenView>(view),
                                                                   connection, shared->localization, shared->deviceData,
                                                                   triggers, orientation);
            };
            // The factory and the coordinator get the same views, so the bar, the tabs' own views,
            // the pack screen and the test screen are all made through one object, which the
            // coordinator disposes along with itself. The builders are moved, so they have to be
            // complete by this line.
            auto factory = engine::New<PrintablesScreensFactory>(views, std::move(builders));
            return engine::New<PrintablesScreenCoordinator>(views, factory, shared->configs, menuServices.conditions);
        });
    // Registered as a screen of its own, because the coordinator does not build the popup but
    // requests it by its ScreenType. It gets the menu's templates directly, with no ScreenViews
    // around them.
    menu::entry::MenuScreens::Register(ui::core::ScreenType::PrintablesPopupSpeechRedirect,
                                       menu::entry::MenuScreenKind::Popup, menu::entry::MenuContextKind::Main,
                                       [shared](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
                                           return engine::New<PrintablesPopupSpeechRedirectController>(
                                               setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>(),
                                               shared->localization, shared->deviceData, shared->configs);
                                       });
}

void RegisterPrintablesTypes(engine::TypeRegistry& registry) {
    RegisterPrintablesNavigationTypes(registry);
    RegisterSheetsTabTypes(registry);
    RegisterProgressTabTypes(registry);
    RegisterPackOpenedScreensTypes(registry);
    RegisterTestsTabTypes(registry);
    RegisterPackScreenTypes(registry);
    RegisterSpeechRedirectTypes(registry);
}

}  // namespace screens::printables
