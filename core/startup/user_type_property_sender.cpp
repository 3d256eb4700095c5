#include "core/startup/startup_contracts.hpp"
#include "integrations/analytics/statistic.hpp"

namespace core::startup {

UserTypePropertySender::UserTypePropertySender(std::shared_ptr<IUserTypeProvider> provider)
    : _provider(std::move(provider)) {
    _listener = _provider->UserTypeChanged.Add([this] { Send(); });
    Send();
}

UserTypePropertySender::~UserTypePropertySender() { _provider->UserTypeChanged.Remove(_listener); }

void UserTypePropertySender::Send() {
    integrations::Statistic::SetUserProperty(std::string(PropertyName), _provider->UserType());
}

}  // namespace core::startup
