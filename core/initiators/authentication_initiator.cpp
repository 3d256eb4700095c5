#include "core/initiators/authentication_initiator.hpp"

#include "integrations/accounts/authentication_settings.hpp"

namespace core::initiators {

using integrations::AuthenticationMethod;
using integrations::RestorePasswordMethod;

AuthenticationInitiator::AuthenticationInitiator(
    engine::Ref<services::web::IConnectionChecker> connectionChecker,
    std::shared_ptr<const integrations::ICustomResponseErrorParser> errorParser,
    engine::Ref<integrations::IAuthenticationService> authenticationService,
    engine::Ref<integrations::IResetPasswordService> resetPasswordService,
    engine::Ref<integrations::IResetPasswordTokenValidator> tokenValidator,
    engine::Ref<integrations::IAccountDeletionService> accountDeletionService,
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider, integrations::DeviceDataPtr deviceData)
    : _connectionChecker(std::move(connectionChecker)),
      _errorParser(std::move(errorParser)),
      _authenticationService(std::move(authenticationService)),
      _resetPasswordService(std::move(resetPasswordService)),
      _tokenValidator(std::move(tokenValidator)),
      _accountDeletionService(std::move(accountDeletionService)),
      _configsProvider(std::move(configsProvider)),
      _deviceData(std::move(deviceData)) {}

engine::Task<> AuthenticationInitiator::InitializeAsync() {
    std::shared_ptr<integrations::AuthenticationSettings> settings;
    if (!_configsProvider->TryGetConfig(std::string(integrations::AuthenticationSettings::Key), settings) ||
        !settings->Enabled.Data()) {
        _status = startup::ServiceStatus::Disabled;
        co_return;
    }
    _tokenValidator->Initialize(
        engine::New<services::web::BaseRequestExecutor>(settings->ValidateResetPasswordTokenEndpoint), _errorParser,
        _connectionChecker, _deviceData);
    _authenticationService->Initialize(
        {{AuthenticationMethod::EmailAndPassword,
          engine::New<integrations::RequestWithEmailExecutor>(settings->SignUpByEmailPasswordEndpoint)}},
        {{AuthenticationMethod::EmailAndPassword,
          engine::New<integrations::RequestWithEmailExecutor>(settings->SignInByEmailPasswordEndpoint)},
         {AuthenticationMethod::Token,
          engine::New<integrations::RequestWithTokenExecutor>(settings->SignInByTokenEndpoint)}},
        _errorParser);
    _resetPasswordService->Initialize(
        {{RestorePasswordMethod::Email,
          engine::New<integrations::RequestWithEmailExecutor>(settings->SendResetPasswordEmailEndpoint)}},
        engine::New<integrations::ResetPasswordExecutor>(settings->ResetPasswordEndpoint), _connectionChecker,
        _errorParser);
    _accountDeletionService->Initialize(_authenticationService, _connectionChecker, _errorParser,
                                        settings->AccountDeletionEndpoint, _deviceData);
    co_await _authenticationService->RestoreUserAsync();
    _status = startup::ServiceStatus::Success;
}

}  // namespace core::initiators
