/*
 * Asks the backend to delete the current user's account and turns the outcome into a result. A
 * request passes three gates in order: a user must be present, the connection check must succeed,
 * and the backend must answer 200. Initialize has to run first, as it supplies the collaborators
 * and builds the executor.
 */
#include "integrations/accounts/account_deletion_service.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/web/failure_log.hpp"

namespace integrations {

using foundation::DevLog;

namespace {

const foundation::LogTag& Tag() {
    static const foundation::LogTag tag{foundation::LogTags::Authentication(), "AccountDeletionService"};
    return tag;
}

}  // namespace

void AccountDeletionService::Initialize(engine::Ref<IAuthenticationService> authenticationService,
                                        engine::Ref<IConnectionChecker> connectionChecker,
                                        std::shared_ptr<const ICustomResponseErrorParser> errorParser,
                                        std::shared_ptr<const services::web::Endpoint> deleteEndpoint,
                                        DeviceDataPtr deviceData) {
    _authenticationService = std::move(authenticationService);
    _connectionChecker = std::move(connectionChecker);
    _errorParser = std::move(errorParser);
    // The endpoint is bound to the executor here, so a different one takes another Initialize
    // call.
    _executor = engine::New<RequestWithTokenExecutor>(std::move(deleteEndpoint));
    _deviceData = std::move(deviceData);
}

engine::Task<AccountDeletionResult> AccountDeletionService::RequestAccountDeletionAsync() {
    DevLog::LogMessage(Tag(), "Request account deletion: started");
    // A missing service counts as no user, so a request made before Initialize ends with the
    // authentication error.
    auto user = _authenticationService ? _authenticationService->CurrentUser() : nullptr;
    if (!user) {
        DevLog::LogError(Tag(), "Request account deletion: user is not authenticated and null");
        co_return AccountDeletionResult(std::string(AccountDeletionResultErrorMessage::AuthenticationError));
    }
    if (!co_await _connectionChecker->CheckConnectionAsync()) {
        DevLog::LogWarning(Tag(), "Request account deletion: no internet connection");
        co_return AccountDeletionResult(std::string(AccountDeletionResultErrorMessage::NoConnectionError));
    }
    // The local shared pointer keeps this user's token readable even if the account changes while
    // the connection check is awaited.
    auto response =
        co_await _executor->RequestAsync(std::make_shared<const RequestWithUserTokenData>(user->Token(), _deviceData));
    if (response->StatusCode() == 200) {
        DevLog::LogMessage(Tag(), "Request account deletion: completed successfully");
        // The empty braces make an empty error text, which IsSuccess reads as success.
        co_return AccountDeletionResult({});
    }
    // Every status other than 200 ends here, so a 204 is reported as a failure too.
    services::web::LogFailedCall(Tag(), response->StatusCode(),
                                 fmt::format("Request account deletion: failed with status code {}. Error: {}",
                                             response->StatusCode(), response->Error()));
    co_return AccountDeletionResult(_errorParser->ParseCustomResponseError(*response));
}

}  // namespace integrations
