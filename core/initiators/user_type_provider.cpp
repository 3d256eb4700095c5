/*
 * Keeps the account type in step with the authentication service: a user change leads to Evaluate,
 * which stores the new type before telling listeners. Disposal ends the subscription.
 */
#include "core/initiators/user_type_provider.hpp"

#include "integrations/accounts/user_type.hpp"

namespace core::initiators {

UserTypeProvider::UserTypeProvider(engine::Ref<integrations::IAuthenticationService> authenticationService)
    : _authenticationService(std::move(authenticationService)) {
    _subscription = _authenticationService->UserChanged.Add([this] { Evaluate(); });
    Evaluate();
}

UserTypeProvider::~UserTypeProvider() { Dispose(); }

void UserTypeProvider::Evaluate() {
    auto type = integrations::UserType::Of(_authenticationService->CurrentUser().get());
    if (type == _current) return;
    _current = type;
    UserTypeChanged.Raise();
}

void UserTypeProvider::Dispose() {
    if (_subscription && _authenticationService) _authenticationService->UserChanged.Remove(_subscription);
    // Zero marks the subscription as removed, so the destructor may follow an explicit Dispose.
    _subscription = 0;
}

}  // namespace core::initiators
