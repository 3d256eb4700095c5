/*
 * Runs sign-up, sign-in, restore and sign-out over one shared state, the current user and its
 * authentication type. Sign-up and sign-in both go through AuthenticateAsync, which checks the
 * method, the connection, the status code, the JSON and the token in that order and changes the
 * state only once all of them have passed. Restoring signs in with the stored token when the
 * network is reachable and otherwise takes the stored record as it is. Changes of user go through
 * ChangeUser, which stores the user, replaces the member and then raises the event.
 */
#include "integrations/accounts/authentication_service.hpp"

#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/web/failure_log.hpp"

#include <stdexcept>

namespace integrations {

using foundation::DevLog;

namespace {

const std::string& AuthenticationTag() { return foundation::LogTags::Authentication(); }

// The map is sorted by method, so the names come in the order of the enum's values. The separator
// is added only once there is text before it, so an empty map gives an empty string.
std::string JoinKeys(const RequestExecutors& executors) {
    std::string keys;
    for (const auto& [method, executor] : executors) {
        if (!keys.empty()) keys += ", ";
        keys += engine::EnumName(method);
    }
    return keys;
}

// Names the user without any of its data: the record holds the token and the e-mail.
std::string DescribeUser(const User& user) {
    // Each field is tested before it is read, so a user without data is described as type none,
    // metadata no.
    return fmt::format("User(type: {}, metadata: {})",
                       user.Data() && user.Data()->UserType ? *user.Data()->UserType : "none",
                       user.Data() && user.Data()->MetaData ? "yes" : "no");
}

}  // namespace

AuthenticationService::AuthenticationService(engine::Ref<IConnectionChecker> connectionChecker,
                                             IAuthenticationPersistenceService& persistence, DeviceDataPtr deviceData)
    : _connectionChecker(std::move(connectionChecker)), _persistence(persistence), _deviceData(std::move(deviceData)) {}

void AuthenticationService::Initialize(RequestExecutors signUpExecutors, RequestExecutors signInExecutors,
                                       std::shared_ptr<const ICustomResponseErrorParser> customResponseErrorParser) {
    _signUpExecutors = std::move(signUpExecutors);
    _signInExecutors = std::move(signInExecutors);
    // AuthenticateAsync takes a set parser as the sign that Initialize has run.
    _errorParser = std::move(customResponseErrorParser);
}

engine::Task<AuthenticationResponse> AuthenticationService::SignUpAsync(
    AuthenticationMethod method, std::shared_ptr<const IRequestData> requestData) {
    return AuthenticateAsync(true, method, std::move(requestData));
}

engine::Task<AuthenticationResponse> AuthenticationService::SignInAsync(
    AuthenticationMethod method, std::shared_ptr<const IRequestData> requestData) {
    return AuthenticateAsync(false, method, std::move(requestData));
}

engine::Task<AuthenticationResponse> AuthenticationService::AuthenticateAsync(
    bool signUp, AuthenticationMethod method, std::shared_ptr<const IRequestData> requestData) {
    if (!_errorParser) throw std::logic_error("the authentication service is used before Initialize");
    const std::string_view flow = signUp ? "Sign up" : "Sign in";
    DevLog::LogMessage(AuthenticationTag(), fmt::format("{}: started.", flow));
    const auto& executors = signUp ? _signUpExecutors : _signInExecutors;
    auto found = executors.find(method);
    // A method mapped to a null executor is treated like one that is absent, so both end with the
    // same error key.
    if (found == executors.end() || !found->second) {
        DevLog::LogError(AuthenticationTag(),
                         fmt::format("{}: authentication method not supported. Key: {}, Available keys: {}", flow,
                                     engine::EnumName(method), JoinKeys(executors)));
        co_return AuthenticationResponse{nullptr, std::string(CustomRequestErrors::AuthenticationMethodNotSupported)};
    }
    // Holding the executor itself keeps it usable after the await below; the iterator would no
    // longer be valid if Initialize replaced the maps in the meantime.
    auto executor = found->second;
    if (!co_await _connectionChecker->CheckConnectionAsync()) {
        DevLog::LogWarning(AuthenticationTag(), fmt::format("{}: no internet connection.", flow));
        co_return AuthenticationResponse{nullptr, std::string(CustomRequestErrors::NoInternetConnection)};
    }
    auto response = co_await executor->RequestAsync(requestData);
    if (response->StatusCode() != 200) {
        // The error text is the backend's error body or a key: neither carries a secret.
        services::web::LogFailedCall(AuthenticationTag(), response->StatusCode(),
                                     fmt::format("{}: request failed with status code {}. Error: {}", flow,
                                                 response->StatusCode(), response->Error()));
        co_return AuthenticationResponse{nullptr, _errorParser->ParseCustomResponseError(*response)};
    }
    // Stays null when the answer has no "user_data" member or holds null there. That is no parsing
    // error: the token check below turns it into the invalid token key.
    std::shared_ptr<UserData> record;
    try {
        auto json = foundation::ParseOutsideJson(response->Data());
        // Without this test, find() on an array would simply return end() and an answer such as []
        // would be reported as a missing token. The exception is not one of the JSON library's,
        // which is why the handler catches std::exception.
        if (!json.is_object()) throw std::invalid_argument("the answer is not an object");
        if (auto data = json.find("user_data"); data != json.end() && !data->is_null())
            record = std::make_shared<UserData>(data->get<UserData>());
    } catch (const std::exception&) {
        // The answer holds the token: its size is logged, not its text.
        DevLog::LogError(AuthenticationTag(),
                         fmt::format("{}: failed to deserialize response data to UserData. Response data: "
                                     "({} bytes)",
                                     flow, response->Data().size()));
        co_return AuthenticationResponse{nullptr, std::string(CustomRequestErrors::InvalidResponseData)};
    }
    // The token is optional in the record, so absent and empty are tested apart. Nothing has been
    // changed up to here, so a failed attempt leaves a user who was already signed in as they
    // were.
    if (!record || !record->Token || record->Token->empty()) {
        DevLog::LogError(AuthenticationTag(), fmt::format("{}: invalid token in response data.", flow));
        co_return AuthenticationResponse{nullptr, std::string(CustomRequestErrors::InvalidToken)};
    }
    // The type is set first because ChangeUser raises the event, and a listener that reads Type()
    // must find the value that belongs to the new user.
    ChangeAuthenticationType(signUp ? AuthenticationType::SignUp : AuthenticationType::SignIn);
    auto user = std::make_shared<const User>(std::move(record));
    // Passed as a copy, since the log line and the response below still need the pointer.
    ChangeUser(user);
    if (signUp)
        DevLog::LogMessage(AuthenticationTag(), fmt::format("Sign up: success. User: {}", DescribeUser(*user)));
    else
        DevLog::LogMessage(AuthenticationTag(), "Sign in: success.");
    co_return AuthenticationResponse{user, {}};
}

engine::Task<> AuthenticationService::RestoreUserAsync() {
    auto stored = _persistence.LoadUser();
    // Having no stored user gives an empty token, so one test covers that case and a stored empty
    // token.
    auto token = stored ? stored->Token() : std::string();
    if (token.empty()) {
        DevLog::LogMessage(AuthenticationTag(), "No cached token found. Skipping user restore.");
        co_return;
    }
    // This quick test picks the path once. If the connection is lost after it, the sign-in fails
    // with an error key and the stored record is not used as a fallback in this call.
    if (_connectionChecker->IsConnectionReachable()) {
        auto body = std::make_shared<const RequestWithUserTokenData>(token, _deviceData);
        // On success AuthenticateAsync has already stored and announced the user, so only the
        // outcome is logged here. A failure changes neither the current user nor the stored
        // record, so a later start can try the same token again.
        auto result = co_await SignInAsync(AuthenticationMethod::Token, body);
        if (result.User)
            DevLog::LogMessage(AuthenticationTag(), "User restored via token.");
        else
            DevLog::LogWarning(AuthenticationTag(), "Failed to restore user via token: " + result.Error);
        co_return;
    }
    const auto& record = stored->Data();
    // A record with neither e-mail nor type is what the storage makes of a token that was kept
    // alone. It is not used offline but stays stored, and a later start with a network can sign in
    // with its token.
    if (!record->Email && !record->UserType) {
        DevLog::LogMessage(AuthenticationTag(), "User is migrated from legacy. Restoring user from cache skipped.");
        co_return;
    }
    // A user taken from the cache gets the same type as one restored through the token.
    ChangeAuthenticationType(AuthenticationType::SignIn);
    ChangeUser(stored);
    DevLog::LogMessage(AuthenticationTag(), "User restored from cache.");
}

engine::Task<> AuthenticationService::SignOutAsync() {
    // Without a user nothing is stored and no event is raised, so a repeated sign-out goes
    // unnoticed by listeners.
    if (!_user) co_return;
    ChangeAuthenticationType(AuthenticationType::NotAuthenticated);
    // For a null user the persistence stores the empty text, so the next restore finds no token.
    ChangeUser(nullptr);
    DevLog::LogMessage(AuthenticationTag(), "Sign out: success.");
}

void AuthenticationService::ChangeUser(std::shared_ptr<const User> user) {
    // Saving comes before the move on the next line, which empties the parameter, and before the
    // event, so listeners find the storage and CurrentUser() in agreement.
    _persistence.SaveUser(user);
    _user = std::move(user);
    DevLog::LogMessage(AuthenticationTag(), "User changed.");
    UserChanged.Raise();
}

void AuthenticationService::ChangeAuthenticationType(AuthenticationType type) {
    _type = type;
    DevLog::LogMessage(AuthenticationTag(), fmt::format("Authentication type changed to: {}.", engine::EnumName(type)));
}

}  // namespace integrations
