/*
 * Declares the account deletion interface, its implementation and the result a request completes
 * with. The service starts out empty: Initialize fills it, and requests come after that.
 */
#pragma once
// Deletes the signed-in account on the backend. It neither signs out nor touches the stored
// record: its caller signs out after a success.

#include "integrations/accounts/authentication_service.hpp"

namespace integrations {

// A success exactly when the error is empty.
struct AccountDeletionResult {
    // Explicit, so that a plain string does not turn into a result unnoticed.
    explicit AccountDeletionResult(std::string error) : Error(std::move(error)) {}
    bool IsSuccess() const noexcept { return Error.empty(); }
    std::string Error;
};

class IAccountDeletionService : public engine::Object {
public:
    virtual void Initialize(engine::Ref<IAuthenticationService> authenticationService,
                            engine::Ref<IConnectionChecker> connectionChecker,
                            std::shared_ptr<const ICustomResponseErrorParser> errorParser,
                            std::shared_ptr<const services::web::Endpoint> deleteEndpoint,
                            DeviceDataPtr deviceData) = 0;
    // Expected failures, such as no user, no connection or a refusal by the backend, come back in
    // the result's error text.
    virtual engine::Task<AccountDeletionResult> RequestAccountDeletionAsync() = 0;
};

class AccountDeletionService final : public IAccountDeletionService {
public:
    void Initialize(engine::Ref<IAuthenticationService> authenticationService,
                    engine::Ref<IConnectionChecker> connectionChecker,
                    std::shared_ptr<const ICustomResponseErrorParser> errorParser,
                    std::shared_ptr<const services::web::Endpoint> deleteEndpoint, DeviceDataPtr deviceData) override;
    engine::Task<AccountDeletionResult> RequestAccountDeletionAsync() override;

private:
    // Asked for its current user at each request, so sign-ins and sign-outs after Initialize are
    // taken into account.
    engine::Ref<IAuthenticationService> _authenticationService;
    engine::Ref<IConnectionChecker> _connectionChecker;
    std::shared_ptr<const ICustomResponseErrorParser> _errorParser;
    // Null until Initialize builds it from the endpoint it is given.
    engine::Ref<services::web::IRequestExecutor> _executor;
    DeviceDataPtr _deviceData;
};

}  // namespace integrations
