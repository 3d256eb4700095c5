#pragma once
// The one model of the account screens: turns their requests into calls of the account services
// and the answers into results whose error is the services' error key ("no_internet_connection",
// the backend's code, or the raw text).

#include "foundation/app_state/result.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/accounts/password_services.hpp"
#include "screens/accounts/authentication_settings.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <nlohmann/json.hpp>

namespace screens::accounts {

using foundation::Result;

class IAuthenticationScreenModel : public virtual engine::Object {
public:
    // Read on first use; throws as the configs provider does when the record is missing.
    virtual std::shared_ptr<const AuthenticationFlowSettings> GetAuthenticationFlowSettings() = 0;
    // Empty without a user, user data or e-mail.
    virtual std::string GetUserEmail() const = 0;
    virtual engine::Task<Result> SignInWithHashedEmailAsync(std::string hashedEmail) = 0;
    virtual engine::Task<Result> SignInAsync(std::string token) = 0;
    virtual engine::Task<Result> SignInAsync(std::string email, std::string password) = 0;
    // `additionalData` (an object) joins the body as it is.
    virtual engine::Task<Result> SignUpAsync(std::string email, std::string password,
                                             nlohmann::json additionalData) = 0;
    virtual engine::Task<Result> ResetPasswordAsync(std::string token, std::string password) = 0;
    virtual engine::Task<Result> RestorePasswordAsync(std::string email) = 0;
    virtual engine::Task<Result> ValidateResetPasswordTokenAsync(std::string token) = 0;
};

class AuthenticationScreenModel final : public IAuthenticationScreenModel {
public:
    AuthenticationScreenModel(engine::Ref<integrations::IAuthenticationService> authentication,
                              engine::Ref<integrations::IResetPasswordService> resetPassword,
                              engine::Ref<integrations::IResetPasswordTokenValidator> tokenValidator,
                              integrations::DeviceDataPtr deviceData,
                              std::shared_ptr<services::remote_configs::IConfigsProvider> configs);

    std::shared_ptr<const AuthenticationFlowSettings> GetAuthenticationFlowSettings() override;
    std::string GetUserEmail() const override;
    engine::Task<Result> SignInWithHashedEmailAsync(std::string hashedEmail) override;
    engine::Task<Result> SignInAsync(std::string token) override;
    engine::Task<Result> SignInAsync(std::string email, std::string password) override;
    engine::Task<Result> SignUpAsync(std::string email, std::string password, nlohmann::json additionalData) override;
    engine::Task<Result> ResetPasswordAsync(std::string token, std::string password) override;
    engine::Task<Result> RestorePasswordAsync(std::string email) override;
    engine::Task<Result> ValidateResetPasswordTokenAsync(std::string token) override;

private:
    engine::Task<Result> SignInWithAsync(integrations::AuthenticationMethod method,
                                         std::shared_ptr<const services::web::IRequestData> body);

    engine::Ref<integrations::IAuthenticationService> _authentication;
    engine::Ref<integrations::IResetPasswordService> _resetPassword;
    engine::Ref<integrations::IResetPasswordTokenValidator> _tokenValidator;
    integrations::DeviceDataPtr _deviceData;
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configs;
    std::shared_ptr<const AuthenticationFlowSettings> _settings;
};

}  // namespace screens::accounts
