/*
 * Reads the service's settings from JSON and filters user-attribute updates by the type of the
 * current account before they reach the inner service.
 */
#include "integrations/messaging/reteno.hpp"

#include "integrations/accounts/authentication_service.hpp"
#include "integrations/accounts/user_type.hpp"

namespace integrations {

void from_json(const nlohmann::ordered_json& json, RetenoSettings& settings) {
    settings.IsEnabled = json.value("IsEnabled", false);
    settings.ApiKey = json.value("ApiKey", std::string());
    // A missing, null or non-boolean entry leaves the optional empty, which keeps "not set" apart
    // from an explicit false. The reset matters when `settings` already holds a value from an
    // earlier read.
    if (auto found = json.find("IsAlwaysSendToken"); found != json.end() && found->is_boolean())
        settings.IsAlwaysSendToken = found->get<bool>();
    else
        settings.IsAlwaysSendToken.reset();
}

// An explicit null also becomes a NullReteno, so the forwarding methods use `_inner` without a
// check. The authentication service is held by reference and must outlive the decorator.
RetenoPelloDecorator::RetenoPelloDecorator(IAuthenticationService& authenticationService,
                                           std::shared_ptr<IReteno> inner)
    : _authenticationService(authenticationService),
      _inner(inner ? std::move(inner) : std::make_shared<NullReteno>()) {}

void RetenoPelloDecorator::UpdateUserAttributes(const UserAttributes& attributes, const OptionalNames& subscriptionKeys,
                                                const OptionalNames& groupNamesInclude,
                                                const OptionalNames& groupNamesExclude) {
    auto user = _authenticationService.CurrentUser();
    // With nobody signed in the update passes. The user is looked up on each call, so a change of
    // account counts from the next update.
    if (user && UserType::Of(user.get()) != UserType::App) return;
    _inner->UpdateUserAttributes(attributes, subscriptionKeys, groupNamesInclude, groupNamesExclude);
}

}  // namespace integrations
