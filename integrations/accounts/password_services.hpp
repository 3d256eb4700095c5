#pragma once
// Asking the backend for a reset-password e-mail, setting a new password with the token from that
// e-mail, and checking such a token before the new password is asked for. Failures are failed
// responses carrying an error key: status 0 when they arose on the device, else the backend's.

#include "engine/data/enum_table.hpp"
#include "integrations/accounts/custom_request_errors.hpp"
#include "integrations/accounts/request_executors.hpp"

#include <map>

namespace integrations {

PELLO_ENUM(RestorePasswordMethod, int32_t, None = 0, Email = 1)

using RestorePasswordExecutors = std::map<RestorePasswordMethod, engine::Ref<IRequestExecutor>>;

class IResetPasswordService : public engine::Object {
public:
    virtual void Initialize(RestorePasswordExecutors restoreExecutors, engine::Ref<IRequestExecutor> resetExecutor,
                            engine::Ref<IConnectionChecker> connectionChecker,
                            std::shared_ptr<const ICustomResponseErrorParser> errorParser) = 0;
    virtual engine::Task<BackendResponse> RestorePasswordAsync(RestorePasswordMethod method,
                                                               std::shared_ptr<const BaseRequestData> requestData) = 0;
    virtual engine::Task<BackendResponse> ResetPasswordAsync(std::shared_ptr<const BaseRequestData> requestData) = 0;
};

class ResetPasswordService final : public IResetPasswordService {
public:
    void Initialize(RestorePasswordExecutors restoreExecutors, engine::Ref<IRequestExecutor> resetExecutor,
                    engine::Ref<IConnectionChecker> connectionChecker,
                    std::shared_ptr<const ICustomResponseErrorParser> errorParser) override;
    engine::Task<BackendResponse> RestorePasswordAsync(RestorePasswordMethod method,
                                                       std::shared_ptr<const BaseRequestData> requestData) override;
    engine::Task<BackendResponse> ResetPasswordAsync(std::shared_ptr<const BaseRequestData> requestData) override;

private:
    RestorePasswordExecutors _restoreExecutors;
    engine::Ref<IRequestExecutor> _resetExecutor;
    engine::Ref<IConnectionChecker> _connectionChecker;
    std::shared_ptr<const ICustomResponseErrorParser> _errorParser;
};

class IResetPasswordTokenValidator : public engine::Object {
public:
    virtual void Initialize(engine::Ref<IRequestExecutor> requestExecutor,
                            std::shared_ptr<const ICustomResponseErrorParser> errorParser,
                            engine::Ref<IConnectionChecker> connectionChecker, const IDeviceDataSource& deviceData) = 0;
    virtual engine::Task<BackendResponse> ValidateResetPasswordTokenAsync(std::string resetPasswordToken) = 0;
};

class ResetPasswordTokenValidator final : public IResetPasswordTokenValidator {
public:
    void Initialize(engine::Ref<IRequestExecutor> requestExecutor,
                    std::shared_ptr<const ICustomResponseErrorParser> errorParser,
                    engine::Ref<IConnectionChecker> connectionChecker, const IDeviceDataSource& deviceData) override;
    engine::Task<BackendResponse> ValidateResetPasswordTokenAsync(std::string resetPasswordToken) override;

private:
    engine::Ref<IRequestExecutor> _executor;
    std::shared_ptr<const ICustomResponseErrorParser> _errorParser;
    engine::Ref<IConnectionChecker> _connectionChecker;
    const IDeviceDataSource* _deviceData = nullptr;
};

}  // namespace integrations
