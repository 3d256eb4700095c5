/*
 * Passes events on to the attribution bridge, and turns incoming attribution data into analytics
 * events and a user property. The senders listen on the shared IAppsFlyerEndpoints and push into
 * the static Statistic. Their listeners capture this, so Dispose, which the destructors also call,
 * has to remove them before the object goes. Stored flags keep the first-time events from being
 * sent again. The refresher works beside the senders: it fetches a JSON text from the backend and
 * sets it on the same endpoints.
 */
#include "integrations/attribution/attribution_analytics.hpp"

#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tag.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"
#include "services/device_data/device_data.hpp"
#include "services/web/rest_api.hpp"
#include "services/web/secret_mask.hpp"

#include <algorithm>
#include <cctype>

namespace integrations {
namespace {

using foundation::DevLog;
using foundation::LogTags;

foundation::LogTag Tag() { return foundation::LogTag{LogTags::Analytics(), LogTags::AppsFlyer()}; }

// Percent-encodes byte by byte and leaves only letters, digits and "-_.~" as they are: a space
// becomes %20, and a two-byte UTF-8 letter becomes two escapes. The bytes are read as unsigned
// because std::isalnum is undefined for negative values.
std::string Escape(const std::string& text) {
    std::string escaped;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            escaped += static_cast<char>(c);
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

// The link's parameters as analytics may see them: a member named for a secret, and a text that
// names one (a link or a value carrying a sign-in token), are masked as the logs mask them.
EventData MaskedDeepLink(AttributionMap map) {
    if (map.is_array()) {
        for (auto& item : map) item = MaskedDeepLink(std::move(item));
        return map;
    }
    if (!map.is_object()) return map;
    for (auto& [name, value] : map.items()) {
        // Numbers, booleans and nulls under such a name are replaced as well. An object or array
        // goes to the last branch instead, where its own members are looked at.
        if (services::web::SecretMask::IsSecretName(name) && !value.is_structured()) {
            value = services::web::SecretMask::Mask;
        } else if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            // The text is decoded before the test, so a name written with percent escapes is
            // recognized too.
            if (!services::web::SecretMask::IsSecretName(DeepLinkValueParameterListener::PercentDecode(text))) continue;
            // A text with a question mark is treated as a link and goes through the link
            // redaction; other text is replaced whole. The reference points into value, so it must
            // not be used after this assignment.
            value = text.find('?') != std::string::npos ? DeepLinkReceiver::RedactedUrl(text)
                                                        : std::string(services::web::SecretMask::Mask);
        } else {
            value = MaskedDeepLink(std::move(value));
        }
    }
    return map;
}

// The name of an HTTP status, as the platform's status enumeration writes it.
std::string StatusName(int32_t code) {
    static const std::map<int32_t, std::string_view> names{{0, "0"},
                                                           {400, "BadRequest"},
                                                           {401, "Unauthorized"},
                                                           {403, "Forbidden"},
                                                           {405, "MethodNotAllowed"},
                                                           {408, "RequestTimeout"},
                                                           {429, "TooManyRequests"},
                                                           {500, "InternalServerError"},
                                                           {501, "NotImplemented"},
                                                           {502, "BadGateway"},
                                                           {503, "ServiceUnavailable"},
                                                           {504, "GatewayTimeout"}};
    // A code without a name is written as its number, so 418 gives "418". The table has no 404
    // because FetchConversionDataAsync handles that status before it asks for a name.
    auto found = names.find(code);
    return found == names.end() ? std::to_string(code) : std::string(found->second);
}

}  // namespace

AppsFlyerAnalytic::AppsFlyerAnalytic(std::shared_ptr<IAppsFlyerBridge> appsFlyerBridge)
    : _appsFlyerBridge(std::move(appsFlyerBridge)) {}

// Null, empty or non-object data leaves the map unset, so the bridge gets no map instead of an
// empty one. A null value keeps its name without a text. Strings are passed as they are, because
// dump would put quotes around them; other values use their JSON form, such as 3 as "3" or true as
// "true".
void AppsFlyerAnalytic::SendEvent(const std::string& eventName, const EventData& data) {
    std::optional<StringMap> values;
    if (data.is_object() && !data.empty()) {
        values.emplace();
        for (const auto& [name, value] : data.items()) {
            if (value.is_null())
                values->emplace_back(name, std::nullopt);
            else
                values->emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    _appsFlyerBridge->SendEvent(eventName, values);
}

AppsFlyerConversionDataSender::AppsFlyerConversionDataSender(std::shared_ptr<IAppsFlyerEndpoints> endpoints)
    : _appsFlyerEndpoints(std::move(endpoints)),
      _firstConversionDataSend(std::make_unique<foundation::PlayerPrefsBool>(std::string(FirstSendKey), false)) {}

AppsFlyerConversionDataSender::~AppsFlyerConversionDataSender() { Dispose(); }

// Call this once: a second call would overwrite the ids that Dispose needs to remove the first
// listeners.
void AppsFlyerConversionDataSender::Initialize() {
    _first = _appsFlyerEndpoints->ConversionDataReceived.Add([this] { SendFirst(); });
    _once = _appsFlyerEndpoints->ConversionDataReceived.Add([this] { SendOnce(); });
    // Data that arrived before the listeners were added raises no event for them, so it is sent
    // here. The guards in both methods keep a later notification from sending it again.
    if (_appsFlyerEndpoints->IsConversionDataReceived()) {
        SendFirst();
        SendOnce();
    }
}

void AppsFlyerConversionDataSender::SendFirst() {
    // This flag is stored and outlasts the object, whereas the one in SendOnce is a plain member
    // and starts anew with each sender.
    if (_firstConversionDataSend->Value()) return;
    Statistic::Send("first_conversion_data_received", _appsFlyerEndpoints->ConversionData());
    // Set after the send, so an exception from Send leaves the event due for the next
    // notification.
    _firstConversionDataSend->SetValue(true);
}

void AppsFlyerConversionDataSender::SendOnce() {
    if (_isConversionDataSent) return;
    // Set before the send, so a notification raised while sending cannot send the event twice.
    _isConversionDataSent = true;
    Statistic::Send("conversion_data_received", _appsFlyerEndpoints->ConversionData());
}

// Can be called repeatedly: the ids return to zero, which stands for no subscription, and the
// destructor's call then removes nothing.
void AppsFlyerConversionDataSender::Dispose() {
    if (!_appsFlyerEndpoints) return;
    if (_first) _appsFlyerEndpoints->ConversionDataReceived.Remove(_first);
    if (_once) _appsFlyerEndpoints->ConversionDataReceived.Remove(_once);
    _first = _once = 0;
}

AppsFlyerConversionDataUserLandingNamePropertySender::AppsFlyerConversionDataUserLandingNamePropertySender(
    std::shared_ptr<IAppsFlyerEndpoints> endpoints)
    : _appsFlyerEndpoints(std::move(endpoints)) {}

AppsFlyerConversionDataUserLandingNamePropertySender::~AppsFlyerConversionDataUserLandingNamePropertySender() {
    Dispose();
}

// A repeated call keeps the existing subscription. Data received earlier is not replayed here, so
// this sender has to be listening before the data arrives.
void AppsFlyerConversionDataUserLandingNamePropertySender::Initialize() {
    if (!_subscription) _subscription = _appsFlyerEndpoints->ConversionDataReceived.Add([this] { Send(); });
}

// For a link whose path and query are "/promo/spring/?x=1", the cut at the question mark leaves
// "/promo/spring/" and the trimming gives "promo/spring". None and an empty text differ: none
// means the text is not an absolute link, empty means the link has no path.
std::optional<std::string> AppsFlyerConversionDataUserLandingNamePropertySender::LandingName(const std::string& link) {
    auto scheme = link.find("://");
    if (scheme == std::string::npos || scheme == 0) return std::nullopt;
    // Only letters, "+", "-" and "." are accepted before "://", so ordinary text that merely
    // contains a link further on, after a space, is refused.
    for (size_t i = 0; i < scheme; ++i)
        if (!std::isalpha(static_cast<unsigned char>(link[i])) && link[i] != '+' && link[i] != '-' && link[i] != '.')
            return std::nullopt;
    auto pathStart = link.find('/', scheme + 3);
    // Nothing follows the "://", so there is no host and the text does not count as a link.
    if (link.size() == scheme + 3) return std::nullopt;
    std::string path = pathStart == std::string::npos ? std::string() : link.substr(pathStart);
    if (auto end = path.find_first_of("?#"); end != std::string::npos) path.resize(end);
    auto first = path.find_first_not_of('/');
    if (first == std::string::npos) return std::string();
    auto last = path.find_last_not_of('/');
    // In "/promo/spring/" the first and last kept positions are 1 and 12, which makes 12
    // characters. The check above guarantees that a character other than a slash exists, so last
    // is valid here.
    return path.substr(first, last - first + 1);
}

// Null data is logged as an error, while data without the link key is passed over silently. In
// both cases, and for an unusable link, the user property is left alone.
void AppsFlyerConversionDataUserLandingNamePropertySender::Send() {
    auto data = _appsFlyerEndpoints->ConversionData();
    if (data.is_null()) {
        DevLog::LogError(Tag(), "Conversion data is null");
        return;
    }
    auto found = data.find(LinkKey);
    if (found == data.end()) return;
    // A value that is no string is turned into its JSON text, so a number such as 5 becomes "5",
    // which LandingName refuses, and the warning below follows.
    auto text = found->is_string() ? found->get<std::string>() : found->dump();
    auto name = LandingName(text);
    if (!name) {
        DevLog::LogWarning(Tag(), "deep_link_sub3 holds no absolute link; landing_name stays as it was");
        return;
    }
    // An empty name is set as well, which happens for a link without a path.
    Statistic::SetUserProperty(std::string(PropertyName), *name);
}

void AppsFlyerConversionDataUserLandingNamePropertySender::Dispose() {
    if (_subscription) _appsFlyerEndpoints->ConversionDataReceived.Remove(_subscription);
    _subscription = 0;
}

AppsFlyerUnifiedDeeplinkDataSender::AppsFlyerUnifiedDeeplinkDataSender(std::shared_ptr<IAppsFlyerEndpoints> endpoints)
    : _appsFlyerEndpoints(std::move(endpoints)),
      _firstUdlDataSend(std::make_unique<foundation::PlayerPrefsBool>(std::string(FirstSendKey), false)) {
    // There is no separate Initialize: the constructor subscribes and then sends data that is
    // already there. The stored flag is built in the initializer list and so is ready before Send
    // reads it.
    _subscription = _appsFlyerEndpoints->UnifiedDeeplinkReceived.Add([this] { Send(); });
    if (_appsFlyerEndpoints->UnifiedDeeplinkData()) Send();
}

AppsFlyerUnifiedDeeplinkDataSender::~AppsFlyerUnifiedDeeplinkDataSender() { Dispose(); }

void AppsFlyerUnifiedDeeplinkDataSender::Send() {
    if (_firstUdlDataSend->Value()) return;
    // Marked before the send, so the event goes out at most once even if sending fails or raises
    // another notification.
    _firstUdlDataSend->SetValue(true);
    const auto& result = _appsFlyerEndpoints->UnifiedDeeplinkData();
    // The masking takes its argument by value, so the result held by the endpoints stays unmasked
    // for its other readers. Without a result the event carries null data.
    Statistic::Send("first_udl_data_received", result ? MaskedDeepLink(result->DeepLink) : EventData());
}

void AppsFlyerUnifiedDeeplinkDataSender::Dispose() {
    if (_subscription) _appsFlyerEndpoints->UnifiedDeeplinkReceived.Remove(_subscription);
    _subscription = 0;
}

AppsFlyerConversionDataRefresher::AppsFlyerConversionDataRefresher(
    std::shared_ptr<services::device_data::IDeviceData> deviceData,
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
    std::shared_ptr<IAppsFlyerEndpoints> appsFlyerEndpoints)
    : _deviceData(std::move(deviceData)),
      _configsProvider(std::move(configsProvider)),
      _appsFlyerEndpoints(std::move(appsFlyerEndpoints)) {}

engine::Task<> AppsFlyerConversionDataRefresher::RefreshConversionDataAsync() {
    // The work is done in a static coroutine that takes the shared pointers by value. Its frame
    // then holds them, so a refresh under way does not depend on this object staying alive.
    return RefreshAsync(_deviceData, _configsProvider, _appsFlyerEndpoints);
}

engine::Task<> AppsFlyerConversionDataRefresher::RefreshAsync(
    std::shared_ptr<services::device_data::IDeviceData> deviceData,
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
    std::shared_ptr<IAppsFlyerEndpoints> endpoints) {
    std::shared_ptr<AppsFlyerSettings> settings;
    // The settings are looked at only after the lookup succeeded, since the pointer starts out
    // null. Absent settings and a switched-off refresh end the same way, with a message and no
    // request.
    if (!configs->TryGetConfig("AppsFlyerSettings", settings) || !settings->RefreshConversion) {
        DevLog::LogMessage(Tag(), "Refresh conversion data is disabled.");
        co_return;
    }
    DevLog::LogMessage(Tag(), "Refreshing conversion data...");
    auto text = co_await FetchConversionDataAsync(deviceData, settings);
    // On this path the endpoints are not touched, so the conversion data they already hold stays
    // in place.
    if (!text || text->empty()) {
        DevLog::LogError(Tag(), "Failed to refresh conversion data: no data received.");
        co_return;
    }
    endpoints->SetCustomConversionData(*text);
    DevLog::LogMessage(Tag(), "Successfully set refreshed conversion data as new.");
}

// Gives the answer's body only when it is a JSON object with at least one member. The failures
// handled here are logged and returned as none, which RefreshAsync treats as no data.
engine::Task<std::optional<std::string>> AppsFlyerConversionDataRefresher::FetchConversionDataAsync(
    std::shared_ptr<services::device_data::IDeviceData> deviceData, std::shared_ptr<AppsFlyerSettings> settings) {
    if (!settings->RefreshConversionEndpoint) {
        DevLog::LogError(Tag(), "Error while fetching conversion data: RefreshConversionEndpoint is not set");
        co_return std::nullopt;
    }
    bool ios = foundation::PlatformMappingUtils::Current() == foundation::RuntimePlatform::IPhonePlayer;
    // iOS uses the user identifier, the other platforms the device identifier. It is escaped
    // because it becomes part of the URL, where a "/" or "?" would change the address.
    auto id = Escape(ios ? deviceData->UserIdentifier() : deviceData->DeviceIdentifier());
    auto endpoint = std::make_shared<const services::web::Endpoint>(
        settings->RefreshConversionEndpoint->TryFormatUrlOrGetOriginal({id}));
    // The request stands outside the try block, so an exception it throws, cancellation included,
    // goes through RefreshAsync to whoever awaits the refresh. The block below covers only the
    // handling of the response.
    auto response = co_await services::web::RestAPI::GetAsync(endpoint);
    try {
        if (response->StatusCode() == 404) {
            DevLog::LogError(Tag(), "Fetched conversion data not found, (404)");
            co_return std::nullopt;
        }
        if (response->StatusCode() != 200) {
            DevLog::LogError(Tag(), fmt::format("Problem to fetch conversion data, code: ({0})",
                                                StatusName(response->StatusCode())));
            co_return std::nullopt;
        }
        const auto& body = response->Data();
        // std::all_of is true for an empty range, so this catches an empty body as well as one of
        // blanks only.
        if (std::all_of(body.begin(), body.end(), [](unsigned char c) { return std::isspace(c); })) {
            DevLog::LogError(Tag(), "Fetched conversion data is empty");
            co_return std::nullopt;
        }
        nlohmann::ordered_json map;
        try {
            map = foundation::ParseOutsideJson(body);
            // The throw leads into the handler below, so text that does not parse and JSON of
            // another kind, such as an array, are reported in one place.
            if (!map.is_object()) throw std::invalid_argument("the data is no JSON object");
        } catch (const std::exception& error) {
            DevLog::LogError(Tag(), "Error deserialize fetched conversion data: " + body + ", error: " + error.what());
            co_return std::nullopt;
        }
        // The text "{}" parses well but carries nothing, and setting it would put empty data in
        // place of what is there.
        if (map.empty()) {
            DevLog::LogError(Tag(), "Fetched conversion data is empty: " + body);
            co_return std::nullopt;
        }
        DevLog::LogMessage(Tag(), "Successfully fetched conversion data: " + body);
        // The parsed map serves only as a check; the caller gets the text exactly as it was
        // received.
        co_return body;
    } catch (const std::exception& error) {
        DevLog::LogError(Tag(), std::string("Error while fetching conversion data: ") + error.what());
        co_return std::nullopt;
    }
}

}  // namespace integrations
