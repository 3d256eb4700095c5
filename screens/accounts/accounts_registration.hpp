#pragma once
// Offers the account screens to the menu: sign-in, sign-up, password restore and the sign-in
// success in the accounts' own context, with the password reset as its popup; the add-a-device
// screen and the choice of language (full screen and popup) in the main context. A sign-in
// success made of questions runs them on a question factory of its own each time. Their views are
// made from the templates the "AuthenticationFlowSettings" and "SignInSuccessViewSettings" name.

#include "core/formatting/format_parameters_provider.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/accounts/password_services.hpp"
#include "screens/questions/question_services.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <functional>
#include <memory>

namespace engine {
class FontLibrary;
class TypeRegistry;
}  // namespace engine

namespace screens::accounts {

constexpr std::string_view AddDeviceTemplate = "add_device";
constexpr std::string_view LocalizationTemplate = "localization_screen";
constexpr std::string_view LocalizationPopupTemplate = "localization_popup";

// All required.
struct AccountScreensServices {
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters;
    engine::Ref<integrations::IAuthenticationService> authentication;
    engine::Ref<integrations::IResetPasswordService> resetPassword;
    engine::Ref<integrations::IResetPasswordTokenValidator> tokenValidator;
    integrations::DeviceDataPtr deviceData;
    // The signed-in user's type text, "App" for none.
    std::function<std::string()> userType;
    // What a sign-in success made of questions shows them with (its format parameters required);
    // the fonts draw its information popup.
    questions::QuestionServices questions;
    engine::Ref<engine::FontLibrary> fonts;
};

// `services` is asked once, when the first menu scene is built (the start-up has made them by then).
void RegisterAccountScreens(std::function<AccountScreensServices()> services);
void RegisterAccountTypes(engine::TypeRegistry& registry);

}  // namespace screens::accounts
