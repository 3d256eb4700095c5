/*
 * Two listeners take one named parameter out of attribution data, keep it and raise
 * ParameterReceived. The deferred one reads the install's conversion data at once or waits for a
 * single success or failure event, and a stored flag set by ResetReceived makes later Initialize
 * calls do nothing. The unified one reads the present result and then each new one until disposed.
 * Both need their endpoints set before Initialize.
 */
#include "integrations/deep_link_controller/attribution_deep_link_listeners.hpp"

#include "foundation/common/string_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tag.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/storage/player_prefs_property.hpp"

#include <stdexcept>

namespace integrations {
namespace {

foundation::LogTag Tag() {
    using foundation::LogTags;
    return foundation::LogTag{LogTags::Analytics(), LogTags::AppsFlyer(), LogTags::DeepLinking()};
}

}  // namespace

// The key is built from the member because the argument has been moved from by then. This relies
// on _parameterName being declared before _processed.
AppsFlyerDeferredDeeplinkParameterListener::AppsFlyerDeferredDeeplinkParameterListener(std::string parameterName)
    : _parameterName(std::move(parameterName)),
      _processed(std::make_unique<foundation::PlayerPrefsBool>(ProcessedKey(_parameterName), false)) {}

AppsFlyerDeferredDeeplinkParameterListener::~AppsFlyerDeferredDeeplinkParameterListener() { Unsubscribe(); }

std::string AppsFlyerDeferredDeeplinkParameterListener::ProcessedKey(const std::string& parameterName) {
    // "promo" gives "apps_flyer_promo_processed". A changed format would make existing
    // installations forget that the parameter was used.
    return "apps_flyer_" + parameterName + "_processed";
}

void AppsFlyerDeferredDeeplinkParameterListener::SetAppsFlyerEndpoints(std::shared_ptr<IAppsFlyerEndpoints> endpoints) {
    if (!endpoints) throw std::invalid_argument("appsFlyerEndpoints");
    _endpoints = std::move(endpoints);
}

void AppsFlyerDeferredDeeplinkParameterListener::Initialize() {
    // A used parameter returns before the endpoints are checked, so it needs none.
    if (_initialized || _processed->Value()) return;
    if (!_endpoints) throw std::invalid_argument("appsFlyerEndpoints");
    if (_endpoints->IsConversionDataReceived()) {
        Read();
        return;
    }
    // Already waiting for the data; a second subscription would overwrite the ids needed to remove
    // the first.
    if (_received) return;
    // Whichever event comes first removes both subscriptions, so Read runs once. After a failure
    // it still runs, to mark the search as finished.
    auto once = [this] {
        Unsubscribe();
        Read();
    };
    _received = _endpoints->ConversionDataReceived.Add(once);
    _failed = _endpoints->ConversionDataReceiveFailed.Add(once);
}

void AppsFlyerDeferredDeeplinkParameterListener::Unsubscribe() {
    if (!_endpoints) return;
    if (_received) _endpoints->ConversionDataReceived.Remove(_received);
    if (_failed) _endpoints->ConversionDataReceiveFailed.Remove(_failed);
    // Zero means not subscribed, which lets the destructor call this again after the event has
    // done so.
    _received = _failed = 0;
}

void AppsFlyerDeferredDeeplinkParameterListener::Read() {
    try {
        if (_endpoints->IsConversionDataReceived()) {
            auto data = _endpoints->ConversionData();
            auto found = data.find(_parameterName);
            std::string value;
            // A value that is not a string is used as its JSON text, so 42 becomes "42"; null
            // counts as missing.
            if (found != data.end() && !found->is_null())
                value = found->is_string() ? found->get<std::string>() : found->dump();
            if (!value.empty() && !foundation::StringExtensions::IsNullOrWhiteSpace(value)) {
                // All state is set before the event, because its subscribers may read the
                // parameter at once.
                _initialized = true;
                _parameter = value;
                _isParameterReceived = true;
                ParameterReceived.Raise();
                return;
            }
            foundation::DevLog::LogMessage(Tag(), "Parameter: '" + _parameterName + "' not found in conversion data");
        }
    } catch (const std::exception& error) {
        foundation::DevLog::LogError(Tag(), std::string("Failed to get attribution data due error: ") + error.what() +
                                                ". Organic attribution data used");
    }
    // A missing parameter or an error also ends the search, so Initialize does not repeat it.
    _initialized = true;
}

void AppsFlyerDeferredDeeplinkParameterListener::ResetReceived() {
    _isParameterReceived = false;
    _parameter.clear();
    _processed->SetValue(true);
}

AppsFlyerUnifiedDeeplinkParameterListener::AppsFlyerUnifiedDeeplinkParameterListener(std::string parameterName)
    : _parameterName(std::move(parameterName)) {}

AppsFlyerUnifiedDeeplinkParameterListener::~AppsFlyerUnifiedDeeplinkParameterListener() { Dispose(); }

void AppsFlyerUnifiedDeeplinkParameterListener::SetAppsFlyerEndpoints(std::shared_ptr<IAppsFlyerEndpoints> endpoints) {
    if (!endpoints) throw std::invalid_argument("appsFlyerEndpoints");
    _endpoints = std::move(endpoints);
}

void AppsFlyerUnifiedDeeplinkParameterListener::Initialize() {
    if (_initialized) return;
    if (!_endpoints) throw std::invalid_argument("appsFlyerEndpoints");
    _initialized = true;
    // Takes a result that came before this call; the subscription covers only later ones.
    Extract();
    _subscription = _endpoints->UnifiedDeeplinkReceived.Add([this] { Extract(); });
}

void AppsFlyerUnifiedDeeplinkParameterListener::Extract() {
    const auto& result = _endpoints->UnifiedDeeplinkData();
    if (!result || !result->DeepLink.is_object() || result->Status != DeepLinkStatus::FOUND) return;
    auto textOf = [&](const AttributionMap& map) -> std::optional<std::string> {
        auto found = map.find(_parameterName);
        // Only a non-empty string counts; a number is passed over, unlike in the deferred
        // listener.
        if (found == map.end() || !found->is_string() || found->get<std::string>().empty()) return std::nullopt;
        return found->get<std::string>();
    };
    std::optional<std::string> value;
    // The click event wins over the top level: {"click_event":{"promo":"a"},"promo":"b"} gives
    // "a", but an empty inner "promo" gives "b".
    if (auto click = result->DeepLink.find(ClickEventKey); click != result->DeepLink.end() && click->is_object())
        value = textOf(*click);
    if (!value) value = textOf(result->DeepLink);
    if (!value) return;
    foundation::DevLog::LogMessage(Tag(), "Unified deep link parameter '" + _parameterName + "' received");
    _parameter = *value;
    _isParameterReceived = true;
    ParameterReceived.Raise();
}

// Nothing is stored, so the next link can deliver the parameter again.
void AppsFlyerUnifiedDeeplinkParameterListener::ResetReceived() {
    _isParameterReceived = false;
    _parameter.clear();
}

// The zeroed id makes a repeated call harmless, as when the destructor follows. _initialized stays
// true, so Initialize does not subscribe again afterwards.
void AppsFlyerUnifiedDeeplinkParameterListener::Dispose() {
    if (_endpoints && _subscription) _endpoints->UnifiedDeeplinkReceived.Remove(_subscription);
    _subscription = 0;
}

}  // namespace integrations
