/*
 * Sends the restore, reset and token-check requests and turns each outcome into a response. The
 * calls share one order: throw if Initialize has not run, refuse what can be judged here, ask the
 * connection checker, await the executor, then pass a 200 on unchanged. Another status is rebuilt
 * as a failure whose text is the parsed error key and whose status is kept. The error parser
 * doubles as the sign that Initialize has run, so it must be set even for calls that succeed.
 */
#include "integrations/accounts/password_services.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/web/failure_log.hpp"

#include <stdexcept>

namespace integrations {

using foundation::DevLog;

namespace {

const std::string& PasswordTag() { return foundation::LogTags::Authentication(); }

}  // namespace

// Replaces the four collaborators together. A null errorParser leaves the service counting as
// uninitialised, since the calls test that pointer.
void ResetPasswordService::Initialize(RestorePasswordExecutors restoreExecutors,
                                      engine::Ref<services::web::IRequestExecutor> resetExecutor,
                                      engine::Ref<services::web::IConnectionChecker> connectionChecker,
                                      std::shared_ptr<const ICustomResponseErrorParser> errorParser) {
    _restoreExecutors = std::move(restoreExecutors);
    _resetExecutor = std::move(resetExecutor);
    _connectionChecker = std::move(connectionChecker);
    _errorParser = std::move(errorParser);
}

// The body is held by value as a shared pointer, so the coroutine frame keeps it alive across both
// awaits.
engine::Task<WebResponse> ResetPasswordService::RestorePasswordAsync(
    RestorePasswordMethod method, std::shared_ptr<const services::web::IRequestData> requestData) {
    // Use before Initialize is a programming mistake, so it is thrown and not returned as a failed
    // response.
    if (!_errorParser) throw std::logic_error("the reset-password service is used before Initialize");
    DevLog::LogMessage(PasswordTag(), fmt::format("Restore password: started for method {}", engine::EnumName(method)));
    auto found = _restoreExecutors.find(method);
    // A method mapped to a null executor counts as unsupported too, which keeps the request below
    // from dereferencing null.
    if (found == _restoreExecutors.end() || !found->second) {
        // The separator goes before each key but the first, so a single registered method is
        // listed without a comma.
        std::string keys;
        for (const auto& [key, executor] : _restoreExecutors)
            keys += (keys.empty() ? "" : ", ") + engine::EnumName(key);
        DevLog::LogError(PasswordTag(), fmt::format("Restore password: authentication method not supported. Key: {}, "
                                                    "Available keys: {}",
                                                    engine::EnumName(method), keys));
        co_return services::web::TransporterResponse::Failure(
            std::string(CustomRequestErrors::RestorePasswordMethodNotSupported));
    }
    // Copied out before the first suspension: an Initialize during an await would replace the map
    // and invalidate the iterator.
    auto executor = found->second;
    // Asked after the method lookup, so an unsupported method is reported as such even when the
    // device is offline.
    if (!co_await _connectionChecker->CheckConnectionAsync()) {
        DevLog::LogWarning(PasswordTag(), "Restore password: no internet connection");
        co_return services::web::TransporterResponse::Failure(std::string(CustomRequestErrors::NoInternetConnection));
    }
    auto response = co_await executor->RequestAsync(requestData);
    // Success means exactly 200. A 204 with an empty error text would become "unknown_error" with
    // status 204.
    if (response->StatusCode() == 200) {
        DevLog::LogMessage(PasswordTag(), "Restore password: completed successfully");
        co_return response;
    }
    services::web::LogFailedCall(PasswordTag(), response->StatusCode(),
                                 fmt::format("Restore password: failed with status code {}. Error: {}",
                                             response->StatusCode(), response->Error()));
    co_return services::web::TransporterResponse::Failure(_errorParser->ParseCustomResponseError(*response),
                                                          response->StatusCode());
}

// Token and password are not judged here; that is left to the executor. When ResetPasswordExecutor
// refuses a body, its response has status 0 and takes the failure path below, where the parser
// finds no JSON in "invalid_token" and returns it unchanged.
engine::Task<WebResponse> ResetPasswordService::ResetPasswordAsync(
    std::shared_ptr<const services::web::IRequestData> requestData) {
    if (!_errorParser) throw std::logic_error("the reset-password service is used before Initialize");
    DevLog::LogMessage(PasswordTag(), "Reset password: started");
    if (!co_await _connectionChecker->CheckConnectionAsync()) {
        DevLog::LogWarning(PasswordTag(), "Reset password: no internet connection");
        co_return services::web::TransporterResponse::Failure(std::string(CustomRequestErrors::NoInternetConnection));
    }
    auto response = co_await _resetExecutor->RequestAsync(requestData);
    if (response->StatusCode() == 200) {
        DevLog::LogMessage(PasswordTag(), "Reset password: completed successfully");
        co_return response;
    }
    services::web::LogFailedCall(PasswordTag(), response->StatusCode(),
                                 fmt::format("Reset password: failed with status code {}. Error: {}",
                                             response->StatusCode(), response->Error()));
    co_return services::web::TransporterResponse::Failure(_errorParser->ParseCustomResponseError(*response),
                                                          response->StatusCode());
}

// Takes the parser before the connection checker, the reverse of the order in
// ResetPasswordService::Initialize.
void ResetPasswordTokenValidator::Initialize(engine::Ref<services::web::IRequestExecutor> requestExecutor,
                                             std::shared_ptr<const ICustomResponseErrorParser> errorParser,
                                             engine::Ref<services::web::IConnectionChecker> connectionChecker,
                                             DeviceDataPtr deviceData) {
    _executor = std::move(requestExecutor);
    _errorParser = std::move(errorParser);
    _connectionChecker = std::move(connectionChecker);
    _deviceData = std::move(deviceData);
}

engine::Task<WebResponse> ResetPasswordTokenValidator::ValidateResetPasswordTokenAsync(std::string resetPasswordToken) {
    if (!_errorParser) throw std::logic_error("the token validator is used before Initialize");
    DevLog::LogMessage(PasswordTag(), "ValidateResetPasswordTokenAsync: started");
    // Has to be tested here, because the body class refuses a null token but accepts an empty one.
    if (resetPasswordToken.empty()) {
        DevLog::LogError(PasswordTag(), "ValidateResetPasswordTokenAsync: reset password token is null or empty");
        co_return services::web::TransporterResponse::Failure(std::string(CustomRequestErrors::InvalidToken));
    }
    if (!co_await _connectionChecker->CheckConnectionAsync()) {
        DevLog::LogWarning(PasswordTag(), "ValidateResetPasswordTokenAsync: no internet connection");
        co_return services::web::TransporterResponse::Failure(std::string(CustomRequestErrors::NoInternetConnection));
    }
    // The token arrives as a plain string and so is never null; the body's check for a missing
    // member cannot throw here.
    auto body = std::make_shared<const ResetPasswordTokenValidateRequestData>(resetPasswordToken, _deviceData);
    auto response = co_await _executor->RequestAsync(body);
    if (response->StatusCode() == 200) {
        DevLog::LogMessage(PasswordTag(), "ValidateResetPasswordTokenAsync: completed successfully");
        co_return response;
    }
    // Unlike the other two calls, this log line leaves out the backend's error text.
    services::web::LogFailedCall(
        PasswordTag(), response->StatusCode(),
        fmt::format("ValidateResetPasswordTokenAsync: request failed with status code {}", response->StatusCode()));
    // For a 400 with {"error":"RESET_PASSWORD_TOKEN_EXPIRED"} the caller gets that key as Error()
    // and 400 as the status.
    co_return services::web::TransporterResponse::Failure(_errorParser->ParseCustomResponseError(*response),
                                                          response->StatusCode());
}

}  // namespace integrations
