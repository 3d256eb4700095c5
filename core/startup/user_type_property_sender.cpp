/*
 * Sends the user type to analytics once on construction and again whenever the provider signals a
 * change to a different value.
 */
#include "core/startup/startup_contracts.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"

namespace core::startup {

UserTypePropertySender::UserTypePropertySender(std::shared_ptr<IUserTypeProvider> provider)
    : _provider(std::move(provider)) {
    _listener = _provider->UserTypeChanged.Add([this] { Send(); });
    Send();
}

// The listener captures a raw this, so it must be removed before the object goes; the shared
// provider pointer keeps the event alive until then.
UserTypePropertySender::~UserTypePropertySender() { _provider->UserTypeChanged.Remove(_listener); }

void UserTypePropertySender::Send() {
    auto current = _provider->UserType();
    // The remembered value starts empty, so an empty first answer sends nothing.
    if (current == _current) return;
    integrations::Statistic::SetUserProperty(std::string(PropertyName), current);
    foundation::DevLog::LogMessage(
        foundation::LogTag{foundation::LogTags::Analytics(), foundation::LogTags::UserProperty()},
        "Set " + foundation::FormatExtension::Color(std::string(PropertyName), foundation::LogColor::Gold) + " = " +
            foundation::FormatExtension::Color(current, foundation::LogColor::Green));
    _current = current;
}

}  // namespace core::startup
