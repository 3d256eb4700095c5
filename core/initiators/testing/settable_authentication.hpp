/*
 * Keeps one user in memory and raises UserChanged after the user is replaced or dropped, so a
 * listener that reads CurrentUser sees the new state. Requests to sign up or in throw, while
 * restoring and SignOutAsync finish at once and leave the user alone.
 */
#pragma once

#include "integrations/accounts/authentication_service.hpp"

namespace core::initiators::testing {

// An authentication service whose user the test signs in and out.
class SettableAuthentication final : public integrations::IAuthenticationService {
public:
    std::shared_ptr<const integrations::User> CurrentUser() const override { return user; }
    // Stays NotAuthenticated even after SignIn, so a signed-in state shows through CurrentUser and
    // not here.
    integrations::AuthenticationType Type() const override {
        return integrations::AuthenticationType::NotAuthenticated;
    }
    void Initialize(integrations::RequestExecutors, integrations::RequestExecutors,
                    std::shared_ptr<const integrations::ICustomResponseErrorParser>) override {}
    engine::Task<integrations::AuthenticationResponse> SignUpAsync(
        integrations::AuthenticationMethod, std::shared_ptr<const integrations::IRequestData>) override {
        throw std::logic_error("unused");
    }
    engine::Task<integrations::AuthenticationResponse> SignInAsync(
        integrations::AuthenticationMethod, std::shared_ptr<const integrations::IRequestData>) override {
        throw std::logic_error("unused");
    }
    engine::Task<> RestoreUserAsync() override { return engine::Task<>::Completed(); }
    engine::Task<> SignOutAsync() override { return engine::Task<>::Completed(); }

    // Makes a new User each time, so a pointer taken earlier keeps its old data. Passing nullopt
    // gives a user without a type.
    void SignIn(std::optional<std::string> type) {
        auto data = std::make_shared<integrations::UserData>();
        data->UserType = std::move(type);
        user = std::make_shared<integrations::User>(data);
        UserChanged.Raise();
    }
    void SignOut() {
        // Drops this reference only; others who hold the user keep it.
        user.reset();
        UserChanged.Raise();
    }
    std::shared_ptr<const integrations::User> user;
};

}  // namespace core::initiators::testing
