/*
 * Declares two services, each as an interface with one final implementation, that share a
 * connection checker and an error parser in kind but not in state. Initialize is separate from
 * construction and must run before the first request. Restoring chooses its executor by method
 * from a map, while resetting and token checking have one executor each.
 */
#pragma once
// Asking the backend for a reset-password e-mail, setting a new password with the token from that
// e-mail, and checking such a token before the new password is asked for. Failures are failed
// responses carrying an error key: status 0 when they arose on the device, else the backend's.

#include "engine/data/enum_table.hpp"
#include "integrations/accounts/custom_request_errors.hpp"
#include "integrations/accounts/request_data.hpp"
#include "integrations/accounts/request_executors.hpp"
#include "services/web/connection_checker.hpp"

#include <map>

namespace integrations {

// The values serve as map keys. None has no special treatment: it is refused as long as no
// executor is registered for it.
PELLO_ENUM(RestorePasswordMethod, int32_t, None = 0, Email = 1)

using RestorePasswordExecutors = std::map<RestorePasswordMethod, engine::Ref<services::web::IRequestExecutor>>;

class IResetPasswordService : public engine::Object {
public:
    virtual void Initialize(RestorePasswordExecutors restoreExecutors,
                            engine::Ref<services::web::IRequestExecutor> resetExecutor,
                            engine::Ref<services::web::IConnectionChecker> connectionChecker,
                            std::shared_ptr<const ICustomResponseErrorParser> errorParser) = 0;
    // The body must suit the executor registered for the method: RequestWithEmailExecutor, for
    // one, answers "invalid_request_data" to a body that is no IEmailContainer.
    virtual engine::Task<WebResponse> RestorePasswordAsync(
        RestorePasswordMethod method, std::shared_ptr<const services::web::IRequestData> requestData) = 0;
    // With a ResetPasswordExecutor the body has to implement IResetPasswordRequestData.
    virtual engine::Task<WebResponse> ResetPasswordAsync(
        std::shared_ptr<const services::web::IRequestData> requestData) = 0;
};

class ResetPasswordService final : public IResetPasswordService {
public:
    void Initialize(RestorePasswordExecutors restoreExecutors,
                    engine::Ref<services::web::IRequestExecutor> resetExecutor,
                    engine::Ref<services::web::IConnectionChecker> connectionChecker,
                    std::shared_ptr<const ICustomResponseErrorParser> errorParser) override;
    engine::Task<WebResponse> RestorePasswordAsync(
        RestorePasswordMethod method, std::shared_ptr<const services::web::IRequestData> requestData) override;
    engine::Task<WebResponse> ResetPasswordAsync(
        std::shared_ptr<const services::web::IRequestData> requestData) override;

private:
    // A method that is missing here, or mapped to null, is answered with
    // "restore_password_method_not_supported" before the connection is asked.
    RestorePasswordExecutors _restoreExecutors;
    engine::Ref<services::web::IRequestExecutor> _resetExecutor;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    // Null until Initialize; both requests test it first and throw std::logic_error while it is
    // null.
    std::shared_ptr<const ICustomResponseErrorParser> _errorParser;
};

class IResetPasswordTokenValidator : public engine::Object {
public:
    virtual void Initialize(engine::Ref<services::web::IRequestExecutor> requestExecutor,
                            std::shared_ptr<const ICustomResponseErrorParser> errorParser,
                            engine::Ref<services::web::IConnectionChecker> connectionChecker,
                            DeviceDataPtr deviceData) = 0;
    // Takes the bare token, as the implementation builds the body itself. An empty token is
    // answered with "invalid_token" and nothing is sent.
    virtual engine::Task<WebResponse> ValidateResetPasswordTokenAsync(std::string resetPasswordToken) = 0;
};

class ResetPasswordTokenValidator final : public IResetPasswordTokenValidator {
public:
    void Initialize(engine::Ref<services::web::IRequestExecutor> requestExecutor,
                    std::shared_ptr<const ICustomResponseErrorParser> errorParser,
                    engine::Ref<services::web::IConnectionChecker> connectionChecker,
                    DeviceDataPtr deviceData) override;
    engine::Task<WebResponse> ValidateResetPasswordTokenAsync(std::string resetPasswordToken) override;

private:
    engine::Ref<services::web::IRequestExecutor> _executor;
    // Tested before each validation as the sign that Initialize has run.
    std::shared_ptr<const ICustomResponseErrorParser> _errorParser;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    // Handed to the body of each validation request.
    DeviceDataPtr _deviceData;
};

}  // namespace integrations
