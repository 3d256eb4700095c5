/*
 * Puts a check of the body in front of three executors that otherwise send as their base class
 * does. Each RequestAsync hands Precheck its own check function; a returned key ends the call as a
 * failed response, and an empty string lets it go on to the base class. The checks find their
 * values through container interfaces, so a new body class passes by implementing the right one.
 */
#include "integrations/accounts/request_executors.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/accounts/custom_request_errors.hpp"
#include "integrations/accounts/request_data.hpp"

namespace integrations {

using foundation::DevLog;
using services::web::IRequestData;
using services::web::TransporterResponse;

namespace {

// The first failing check's key, logged; empty when the body may go.
using Check = std::string (*)(const IRequestData& body, const foundation::LogTag& tag);

// Lets a check log its reason and return the key in one statement.
std::string Refuse(const foundation::LogTag& tag, std::string_view line, std::string_view key) {
    DevLog::LogError(tag, line);
    return std::string(key);
}

// The cast goes sideways to an interface unrelated to IRequestData and yields null when the body
// lacks it. A RequestWithHashedEmailData passes as well, since its Email() is the hashed e-mail.
std::string CheckEmail(const IRequestData& body, const foundation::LogTag& tag) {
    const auto* email = dynamic_cast<const IEmailContainer*>(&body);
    if (!email)
        return Refuse(tag, "Request data does not implement $IEmailContainer", CustomRequestErrors::InvalidRequestData);
    if (email->Email().empty()) return Refuse(tag, "Email is null or empty", CustomRequestErrors::InvalidEmail);
    return {};
}

std::string CheckToken(const IRequestData& body, const foundation::LogTag& tag) {
    const auto* token = dynamic_cast<const IUserTokenContainer*>(&body);
    if (!token)
        return Refuse(tag, "Request data does not implement IUserTokenContainer",
                      CustomRequestErrors::InvalidRequestData);
    if (token->Token().empty()) return Refuse(tag, "Token is null or empty", CustomRequestErrors::InvalidToken);
    return {};
}

// The token is judged before the password, so a body with both empty is refused with
// "invalid_token".
std::string CheckReset(const IRequestData& body, const foundation::LogTag& tag) {
    const auto* reset = dynamic_cast<const IResetPasswordRequestData*>(&body);
    if (!reset)
        return Refuse(tag, "Request data does not implement IResetPasswordRequestData",
                      CustomRequestErrors::InvalidRequestData);
    if (reset->ResetPasswordToken().empty())
        return Refuse(tag, "Reset password token is null or empty", CustomRequestErrors::InvalidToken);
    if (reset->Password().empty())
        return Refuse(tag, "Password is null or empty", CustomRequestErrors::InvalidPassword);
    return {};
}

// Logs the start, runs the check and logs its outcome; the key of a refused body, or empty.
std::string Precheck(const IRequestData& body, const foundation::LogTag& tag, Check check) {
    DevLog::LogMessage(tag, "Started");
    auto error = check(body, tag);
    // Speaks of the check alone; the request has not been sent at this point.
    if (error.empty()) DevLog::LogMessage(tag, "Completed successfully");
    return error;
}

// The callers pass string literals, so the view in name stays valid for the whole run.
foundation::LogTag TagOf(std::string_view name) {
    return foundation::LogTag{foundation::LogTags::Authentication(), name};
}

}  // namespace

// The body must not be null, as it is dereferenced for the check.
engine::Task<WebResponse> RequestWithEmailExecutor::RequestAsync(std::shared_ptr<const IRequestData> body) {
    if (auto error = Precheck(*body, LogTag(), CheckEmail); !error.empty())
        co_return TransporterResponse::Failure(std::move(error));
    // The body is moved only now, after the check has finished with it. The base class is named
    // because a plain RequestAsync would call this override again.
    co_return co_await BaseRequestExecutor::RequestAsync(std::move(body));
}

foundation::LogTag RequestWithEmailExecutor::LogTag() const { return TagOf("RequestWithEmailExecutor"); }

engine::Task<WebResponse> RequestWithTokenExecutor::RequestAsync(std::shared_ptr<const IRequestData> body) {
    if (auto error = Precheck(*body, LogTag(), CheckToken); !error.empty())
        co_return TransporterResponse::Failure(std::move(error));
    co_return co_await BaseRequestExecutor::RequestAsync(std::move(body));
}

foundation::LogTag RequestWithTokenExecutor::LogTag() const { return TagOf("RequestWithTokenExecutor"); }

// Emptiness is all that is checked here; whether the token is still valid is for the backend to
// say.
engine::Task<WebResponse> ResetPasswordExecutor::RequestAsync(std::shared_ptr<const IRequestData> body) {
    if (auto error = Precheck(*body, LogTag(), CheckReset); !error.empty())
        co_return TransporterResponse::Failure(std::move(error));
    co_return co_await BaseRequestExecutor::RequestAsync(std::move(body));
}

foundation::LogTag ResetPasswordExecutor::LogTag() const { return TagOf("ResetPasswordExecutor"); }

}  // namespace integrations
