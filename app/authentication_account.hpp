#pragma once
// The signed-in user of the accounts service, as the core reads it, followed as the accounts change it.

#include "core/web_onboarding/account_state.hpp"
#include "engine/core/object.hpp"
#include "integrations/accounts/authentication_service.hpp"

#include <optional>

namespace app {

class AuthenticationAccount final : public core::web_onboarding::IAccountState {
public:
    explicit AuthenticationAccount(engine::Ref<integrations::IAuthenticationService> authentication);
    ~AuthenticationAccount() override;
    AuthenticationAccount(const AuthenticationAccount&) = delete;
    AuthenticationAccount& operator=(const AuthenticationAccount&) = delete;

    const std::optional<core::web_onboarding::AccountUser>& User() const override { return _user; }
    core::conditions::AuthenticationType AuthenticationType() const override;

private:
    void Refresh();

    engine::Ref<integrations::IAuthenticationService> _authentication;
    std::optional<core::web_onboarding::AccountUser> _user;
    engine::ListenerId _listener = 0;
};

}  // namespace app
