#pragma once
// Where the signed-in account comes from ("App", "Web", "Vorendo"), kept up to date with the
// signed-in user; "App" when nobody with user data is signed in.

#include "core/startup/startup_contracts.hpp"
#include "integrations/accounts/authentication_service.hpp"

namespace core::initiators {

class UserTypeProvider final : public startup::IUserTypeProvider {
public:
    static constexpr std::string_view DefaultUserType = "App";

    explicit UserTypeProvider(engine::Ref<integrations::IAuthenticationService> authenticationService);
    ~UserTypeProvider() override;
    std::string UserType() override { return _current; }
    void Dispose();

private:
    void Evaluate();
    engine::Ref<integrations::IAuthenticationService> _authenticationService;
    std::string _current;
    engine::ListenerId _subscription = 0;
};

}  // namespace core::initiators
