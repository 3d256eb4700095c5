/*
 * Declares the account state that the app reads, the interface it goes through and the service
 * behind it. Initialize supplies one map of executors for each flow and must come before sign-up,
 * sign-in and a restore over the network. A successful call hands the user back in its response
 * and also makes it the current one, while Type tells how that user came to be signed in.
 */
#pragma once
// Owns the signed-in account: signs up and in through the executors, keeps and stores the user,
// restores it at start-up, signs out, and tells the app when the user changes. Expected failures
// complete with an error key; the token is never written to the log.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "integrations/accounts/authentication_persistence_service.hpp"
#include "integrations/accounts/custom_request_errors.hpp"
#include "integrations/accounts/request_data.hpp"
#include "integrations/accounts/request_executors.hpp"
#include "services/web/connection_checker.hpp"

#include <map>

namespace integrations {

// A user restored at start-up counts as SignIn, whether the backend confirmed the token or the
// record came from the cache.
PELLO_ENUM(AuthenticationType, int32_t, NotAuthenticated = 0, SignUp = 1, SignIn = 2)
PELLO_ENUM(AuthenticationMethod, int32_t, None = 0, Token = 1, EmailAndPassword = 2)

using RequestExecutors = std::map<AuthenticationMethod, engine::Ref<services::web::IRequestExecutor>>;
using services::web::IConnectionChecker;
using services::web::IRequestData;

// Exactly one of the two is set.
struct AuthenticationResponse {
    // The type is written with its namespace because the member has the same name, which would
    // otherwise hide it inside the struct.
    std::shared_ptr<const integrations::User> User;
    std::string Error;
};

class IAuthenticationService : public engine::Object {
public:
    // Null while nobody is signed in. The user is shared and constant, so a holder keeps its own
    // snapshot after a sign-out or a change of account.
    virtual std::shared_ptr<const User> CurrentUser() const = 0;
    virtual AuthenticationType Type() const = 0;
    // Raised after every change of the user, also to none.
    engine::Event<> UserChanged;

    // A map may leave a method out; asking for it then completes with the "not supported" key. The
    // parser must not be null, or sign-up and sign-in throw std::logic_error.
    virtual void Initialize(RequestExecutors signUpExecutors, RequestExecutors signInExecutors,
                            std::shared_ptr<const ICustomResponseErrorParser> customResponseErrorParser) = 0;
    virtual engine::Task<AuthenticationResponse> SignUpAsync(AuthenticationMethod method,
                                                             std::shared_ptr<const IRequestData> requestData) = 0;
    virtual engine::Task<AuthenticationResponse> SignInAsync(AuthenticationMethod method,
                                                             std::shared_ptr<const IRequestData> requestData) = 0;
    // The task carries no outcome: read CurrentUser() afterwards or listen to UserChanged.
    // Restoring online needs an executor for the Token method among the sign-in executors.
    virtual engine::Task<> RestoreUserAsync() = 0;
    virtual engine::Task<> SignOutAsync() = 0;
};

class AuthenticationService final : public IAuthenticationService {
public:
    AuthenticationService(engine::Ref<IConnectionChecker> connectionChecker,
                          IAuthenticationPersistenceService& persistence, DeviceDataPtr deviceData);

    std::shared_ptr<const User> CurrentUser() const override { return _user; }
    AuthenticationType Type() const override { return _type; }

    void Initialize(RequestExecutors signUpExecutors, RequestExecutors signInExecutors,
                    std::shared_ptr<const ICustomResponseErrorParser> customResponseErrorParser) override;
    engine::Task<AuthenticationResponse> SignUpAsync(AuthenticationMethod method,
                                                     std::shared_ptr<const IRequestData> requestData) override;
    engine::Task<AuthenticationResponse> SignInAsync(AuthenticationMethod method,
                                                     std::shared_ptr<const IRequestData> requestData) override;
    engine::Task<> RestoreUserAsync() override;
    engine::Task<> SignOutAsync() override;

private:
    // The single path behind both flows: the flag chooses the executor map, the wording of the log
    // and the type set on success.
    engine::Task<AuthenticationResponse> AuthenticateAsync(bool signUp, AuthenticationMethod method,
                                                           std::shared_ptr<const IRequestData> requestData);
    void ChangeUser(std::shared_ptr<const User> user);
    void ChangeAuthenticationType(AuthenticationType type);

    engine::Ref<IConnectionChecker> _connectionChecker;
    // Held by plain reference, so the persistence object must outlive the service.
    IAuthenticationPersistenceService& _persistence;
    // Sent with the token when a stored user is restored; callers of sign-up and sign-in bring
    // their own request data.
    DeviceDataPtr _deviceData;
    // Kept apart from the sign-in map, so a method can be offered in one flow and not in the
    // other.
    RequestExecutors _signUpExecutors;
    RequestExecutors _signInExecutors;
    std::shared_ptr<const ICustomResponseErrorParser> _errorParser;
    // Null while the type is NotAuthenticated and set otherwise, except for the moment within a
    // change when the type is already new and the user is not.
    std::shared_ptr<const User> _user;
    AuthenticationType _type = AuthenticationType::NotAuthenticated;
};

}  // namespace integrations
