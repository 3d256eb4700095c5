#pragma once
// Wires the account services at start-up: reads the account settings, gives each service its
// executors over the right endpoints, and restores the signed-in account before start-up goes on.
// Without settings, or with accounts switched off, nothing is wired and the status is Disabled.

#include "core/startup/services_initialization_handler.hpp"
#include "integrations/accounts/account_deletion_service.hpp"
#include "integrations/accounts/password_services.hpp"
#include "services/remote_configs/configs_provider.hpp"

namespace core::initiators {

class AuthenticationInitiator final : public engine::Object {
public:
    AuthenticationInitiator(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                            std::shared_ptr<const integrations::ICustomResponseErrorParser> errorParser,
                            engine::Ref<integrations::IAuthenticationService> authenticationService,
                            engine::Ref<integrations::IResetPasswordService> resetPasswordService,
                            engine::Ref<integrations::IResetPasswordTokenValidator> tokenValidator,
                            engine::Ref<integrations::IAccountDeletionService> accountDeletionService,
                            std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                            integrations::DeviceDataPtr deviceData);

    // Fails with whatever failed while wiring or restoring; the status then stays None.
    engine::Task<> InitializeAsync();
    startup::ServiceStatus ServiceStatus() const noexcept { return _status; }

private:
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    std::shared_ptr<const integrations::ICustomResponseErrorParser> _errorParser;
    engine::Ref<integrations::IAuthenticationService> _authenticationService;
    engine::Ref<integrations::IResetPasswordService> _resetPasswordService;
    engine::Ref<integrations::IResetPasswordTokenValidator> _tokenValidator;
    engine::Ref<integrations::IAccountDeletionService> _accountDeletionService;
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    integrations::DeviceDataPtr _deviceData;
    startup::ServiceStatus _status = startup::ServiceStatus::None;
};

}  // namespace core::initiators
