#include "screens/accounts/accounts_registration.hpp"

#include "engine/data/type_registry.hpp"
#include "foundation/common/string_extensions.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/entry/menu_screens.hpp"
#include "menu/entry/menu_ui_contexts.hpp"
#include "screens/accounts/add_device_screen.hpp"
#include "screens/accounts/localization_screen.hpp"
#include "screens/accounts/password_screens.hpp"
#include "screens/accounts/sign_in_screen.hpp"
#include "screens/accounts/sign_in_success.hpp"
#include "screens/accounts/sign_in_success_questions.hpp"
#include "screens/accounts/sign_up_screen.hpp"
#include "screens/questions/question_flow_setup.hpp"
#include "ui/core/screen_views.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/information/information_view_builder.hpp"

#include <optional>
#include <stdexcept>

namespace screens::accounts {
namespace {

using menu::entry::MenuContextKind;
using menu::entry::MenuScreenKind;
using menu::entry::MenuScreenSetup;
using ui::core::ScreenType;

struct Registered {
    std::function<AccountScreensServices()> make;
    std::optional<AccountScreensServices> services;

    const AccountScreensServices& Services() {
        if (!services) {
            auto made = make();
            if (!made.configs || !made.localization || !made.formatParameters || !made.authentication ||
                !made.resetPassword || !made.tokenValidator || !made.userType)
                throw std::invalid_argument("The account screens lack one of their services");
            services = std::move(made);
        }
        return *services;
    }
};

std::shared_ptr<ui::core::IViewFactory> Templates(MenuScreenSetup& setup) {
    return setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>();
}

// The menu scene's one model of the account screens, made by the first screen that needs it.
AuthenticationScreenServices ScreenServices(MenuScreenSetup& setup, Registered& r) {
    const auto& s = r.Services();
    if (!setup.container.HasBinding<IAuthenticationScreenModel>())
        setup.container.Bind<IAuthenticationScreenModel>().FromInstance(engine::New<AuthenticationScreenModel>(
            s.authentication, s.resetPassword, s.tokenValidator, s.deviceData, s.configs));
    auto localization = s.localization;
    return {Templates(setup), setup.container.Resolve<IAuthenticationScreenModel>(), s.formatParameters,
            [localization](const std::string& key, std::vector<foundation::FormatArgument> values) {
                auto text = localization->GetText(key);
                return values.empty() ? text : foundation::StringExtensions::FormatOrOriginal(text, values);
            }};
}

std::shared_ptr<ui::core::IUIContext> AccountsContext(MenuScreenSetup& setup) {
    // The accounts' context is the one being built while its own screens are made.
    return std::shared_ptr<ui::core::IUIContext>(&setup.context, [](ui::core::IUIContext*) {});
}

using Make = std::function<ui::core::ScreenControllerPtr(MenuScreenSetup&, Registered&)>;

void Offer(const std::shared_ptr<Registered>& registered, ScreenType key, MenuScreenKind kind, MenuContextKind context,
           Make make) {
    menu::entry::MenuScreens::Register(key, kind, context,
                                       [registered, make](MenuScreenSetup& setup) { return make(setup, *registered); });
}

}  // namespace

void RegisterAccountScreens(std::function<AccountScreensServices()> services) {
    if (!services) throw std::invalid_argument("services");
    auto r = std::make_shared<Registered>();
    r->make = std::move(services);
    const auto Accounts = MenuContextKind::Authentication;
    const auto Window = MenuScreenKind::Window;

    Offer(r, ScreenType::RestorePassword, Window, Accounts, [](MenuScreenSetup& setup, Registered& r) {
        return ui::core::ScreenControllerPtr(engine::New<RestorePasswordScreenController>(ScreenServices(setup, r)));
    });
    Offer(r, ScreenType::SignIn, Window, Accounts, [](MenuScreenSetup& setup, Registered& r) {
        return ui::core::ScreenControllerPtr(
            engine::New<SignInScreenAdapter>(ScreenServices(setup, r), r.Services().userType));
    });
    Offer(r, ScreenType::SignUp, Window, Accounts, [](MenuScreenSetup& setup, Registered& r) {
        return ui::core::ScreenControllerPtr(engine::New<SignUpScreenAdapter>(ScreenServices(setup, r)));
    });
    Offer(r, ScreenType::SignInSuccess, Window, Accounts, [](MenuScreenSetup& setup, Registered& r) {
        auto menu = setup.container.Resolve<menu::entry::MenuSceneServices>();
        const auto& s = r.Services();
        auto conditions = menu.conditions;
        std::function<ui::core::ScreenControllerPtr()> questions;
        if (conditions && s.questions.formatParameters && s.fonts && setup.screensRoot) {
            auto notes = std::make_shared<const ui::information::InformationViewBuilder>(s.fonts, s.localization);
            auto popups = ui::core::ScreenViews::Drawn(
                setup.screensRoot,
                {{std::string(QuestionsSignInSuccessScreenCoordinator::PopupTemplate),
                  [notes](engine::SceneObject& object, glm::ivec2 screen) {
                      notes->Build(std::string(ui::information::InformationScreenDataFactory::DefaultCustomAutoViewId),
                                   object, screen);
                  }}});
            // The setup lasts while the menu scene builds; the factory is made when a sequence shows,
            // over the scene's container, which owns this screen and so is only observed.
            auto container = engine::Handle<engine::Container>(&setup.container);
            auto root = setup.screensRoot;
            auto services = s.questions;
            questions = [container, root, services, conditions, popups, context = &setup.context] {
                MenuScreenSetup later{container.Get(), *context, root};
                auto popup = [popups] {
                    return popups->Create<ui::information::AutoInformationScreenView>(
                        std::string(QuestionsSignInSuccessScreenCoordinator::PopupTemplate));
                };
                return ui::core::ScreenControllerPtr(engine::New<QuestionsSignInSuccessScreenCoordinator>(
                    questions::MakeQuestionFactory(later, services), conditions, popup));
            };
        }
        return ui::core::ScreenControllerPtr(engine::New<SignInSuccessScreenCoordinator>(
            *s.configs, conditions, std::make_shared<SignInSuccessFactory>(Templates(setup), AccountsContext(setup)),
            questions));
    });
    Offer(r, ScreenType::ResetPassword, MenuScreenKind::Popup, Accounts, [](MenuScreenSetup& setup, Registered& r) {
        return ui::core::ScreenControllerPtr(engine::New<ResetPasswordScreenController>(ScreenServices(setup, r)));
    });
    Offer(r, ScreenType::AddDeviceGuide, Window, MenuContextKind::Main, [](MenuScreenSetup& setup, Registered& r) {
        auto views = ui::core::ScreenViews::FromTemplates(Templates(setup))
                         ->ForScreen(ScreenType::AddDeviceGuide, std::string(AddDeviceTemplate));
        return ui::core::ScreenControllerPtr(
            engine::New<AddDeviceScreenController>(views, r.Services().authentication));
    });
    Offer(r, ScreenType::Localization, Window, MenuContextKind::Main, [](MenuScreenSetup& setup, Registered& r) {
        auto views = ui::core::ScreenViews::FromTemplates(Templates(setup))
                         ->ForScreen(ScreenType::Localization, std::string(LocalizationTemplate));
        return ui::core::ScreenControllerPtr(
            engine::New<LocalizationScreenController>(views, r.Services().localization));
    });
    Offer(r, ScreenType::LocalizationPopup, MenuScreenKind::Popup, MenuContextKind::Main,
          [](MenuScreenSetup& setup, Registered& r) {
              auto views = ui::core::ScreenViews::FromTemplates(Templates(setup))
                               ->ForScreen(ScreenType::LocalizationPopup, std::string(LocalizationPopupTemplate));
              return ui::core::ScreenControllerPtr(
                  engine::New<LocalizationPopupController>(views, r.Services().localization));
          });
}

void RegisterAccountTypes(engine::TypeRegistry& registry) {
    registry.Add<AuthenticationTextBind>();
    registry.Add<InfoScreenView>();
    registry.Add<AuthenticationScreenView>();
    registry.Add<SignInScreenView>();
    registry.Add<SignUpScreenView>();
    registry.Add<ResetPasswordScreenView>();
    RegisterSignInSuccessTypes(registry);
    RegisterLocalizationScreenTypes(registry);
    registry.Add<AddDeviceScreenView>();
}

}  // namespace screens::accounts
