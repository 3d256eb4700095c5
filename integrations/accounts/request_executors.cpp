#include "integrations/accounts/request_executors.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/accounts/custom_request_errors.hpp"

namespace integrations {

using foundation::DevLog;

BaseRequestExecutor::BaseRequestExecutor(engine::Ref<IBackendTransport> transport, std::string backendUrl,
                                         BackendEndpoint endpoint)
    : _transport(std::move(transport)), _url(endpoint.Url(backendUrl)) {}

foundation::LogTag BaseRequestExecutor::LogTag() const {
    return foundation::LogTag{foundation::LogTags::Authentication(), "BaseRequestExecutor"};
}

engine::Task<BackendResponse> BaseRequestExecutor::RequestAsync(std::shared_ptr<const BaseRequestData> body) {
    co_return co_await _transport->PostAsync(_url, body->ToJson());
}

engine::Task<BackendResponse> BaseRequestExecutor::PostAsync(std::shared_ptr<const BaseRequestData> body) {
    DevLog::LogMessage(LogTag(), "Started");
    if (auto error = Check(*body); !error.empty()) co_return BackendResponse::Failed(std::move(error));
    DevLog::LogMessage(LogTag(), "Completed successfully");
    co_return co_await _transport->PostAsync(_url, body->ToJson());
}

namespace {

std::string Refuse(const foundation::LogTag& tag, std::string_view line, std::string_view key) {
    DevLog::LogError(tag, line);
    return std::string(key);
}

}  // namespace

engine::Task<BackendResponse> RequestWithEmailExecutor::RequestAsync(std::shared_ptr<const BaseRequestData> body) {
    return PostAsync(std::move(body));
}

foundation::LogTag RequestWithEmailExecutor::LogTag() const {
    return foundation::LogTag{foundation::LogTags::Authentication(), "RequestWithEmailExecutor"};
}

std::string RequestWithEmailExecutor::Check(const BaseRequestData& body) const {
    if (!body.Email())
        return Refuse(LogTag(), "Request data does not implement $IEmailContainer",
                      CustomRequestErrors::InvalidRequestData);
    if (body.Email()->empty()) return Refuse(LogTag(), "Email is null or empty", CustomRequestErrors::InvalidEmail);
    return {};
}

engine::Task<BackendResponse> RequestWithTokenExecutor::RequestAsync(std::shared_ptr<const BaseRequestData> body) {
    return PostAsync(std::move(body));
}

foundation::LogTag RequestWithTokenExecutor::LogTag() const {
    return foundation::LogTag{foundation::LogTags::Authentication(), "RequestWithTokenExecutor"};
}

std::string RequestWithTokenExecutor::Check(const BaseRequestData& body) const {
    if (!body.Token())
        return Refuse(LogTag(), "Request data does not implement IUserTokenContainer",
                      CustomRequestErrors::InvalidRequestData);
    if (body.Token()->empty()) return Refuse(LogTag(), "Token is null or empty", CustomRequestErrors::InvalidToken);
    return {};
}

engine::Task<BackendResponse> ResetPasswordExecutor::RequestAsync(std::shared_ptr<const BaseRequestData> body) {
    return PostAsync(std::move(body));
}

foundation::LogTag ResetPasswordExecutor::LogTag() const {
    return foundation::LogTag{foundation::LogTags::Authentication(), "ResetPasswordExecutor"};
}

std::string ResetPasswordExecutor::Check(const BaseRequestData& body) const {
    if (!body.ResetPasswordToken() || !body.Password())
        return Refuse(LogTag(), "Request data does not implement IResetPasswordRequestData",
                      CustomRequestErrors::InvalidRequestData);
    if (body.ResetPasswordToken()->empty())
        return Refuse(LogTag(), "Reset password token is null or empty", CustomRequestErrors::InvalidToken);
    if (body.Password()->empty())
        return Refuse(LogTag(), "Password is null or empty", CustomRequestErrors::InvalidPassword);
    return {};
}

}  // namespace integrations
