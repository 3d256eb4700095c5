/*
 * Starts install attribution and carries its answers back to the app. The endpoints create a
 * callbacks handler, hook its events to their own and drive the bridge, which writes SDK calls to
 * an outbox and answers the handler one frame after the start. Conversion events carry no payload:
 * listeners read the data from a preference, so it must be stored before the event is raised. A
 * second preference marks custom data, and while it is set the SDK's own conversion answers are
 * ignored. Deferred work holds a shared alive flag and does nothing once its object is gone.
 */
#include "integrations/attribution/attribution_endpoints.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/common/date_time.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tag.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/outbox/opened_links.hpp"
#include "services/device_data/device_data.hpp"

#include <stdexcept>

namespace integrations {
namespace {

using foundation::DevLog;
using foundation::LogTags;

foundation::LogTag EndpointsTag() { return foundation::LogTag{LogTags::Analytics(), LogTags::AppsFlyer()}; }
foundation::LogTag LinkTag() { return EndpointsTag().Add(LogTags::DeepLinking()); }

// The query parameters of a link, decoded, in order.
AttributionMap QueryParameters(const std::string& url) {
    AttributionMap parameters = AttributionMap::object();
    auto query = url.find('?');
    if (query == std::string::npos) return parameters;
    auto text = url.substr(query + 1);
    if (auto fragment = text.find('#'); fragment != std::string::npos) text.resize(fragment);
    size_t at = 0;
    // For "a=1&b" the size is 5, so at runs 0, 4, 6 and the loop ends. When the text ends in &, at
    // equals the size once; substr then gives an empty pair, which is skipped.
    while (at <= text.size()) {
        auto end = text.find('&', at);
        if (end == std::string::npos) end = text.size();
        auto pair = text.substr(at, end - at);
        if (!pair.empty()) {
            auto equals = pair.find('=');
            // Splitting comes before decoding, so an encoded & or = inside a name or value does
            // not cut it. Without an equals sign the whole pair is the name and the value is
            // empty.
            auto name = DeepLinkValueParameterListener::PercentDecode(pair.substr(0, equals));
            auto value = equals == std::string::npos
                             ? std::string()
                             : DeepLinkValueParameterListener::PercentDecode(pair.substr(equals + 1));
            // A repeated name keeps its first place and takes its last value: "a=1&b=2&a=3" gives
            // a=3, b=2.
            parameters[name] = value;
        }
        at = end + 1;
    }
    return parameters;
}

}  // namespace

void AppsFlyerBridge::Record(const char* call, nlohmann::ordered_json arguments) {
    _outbox.Append({{"call", call}, {"arguments", std::move(arguments)}});
}

// A start answer may still be waiting for its frame. It holds its own share of the flag, sees
// false and leaves the destroyed bridge alone.
AppsFlyerBridge::~AppsFlyerBridge() { *_alive = false; }

void AppsFlyerBridge::InitializeSDK(const std::string& devKey, const std::string& appID,
                                    AppsFlyerCallbacksHandler* callbacksHandler) {
    // The account key is the service's secret: it is handed over, never written down.
    Record("initSDK", {{"appID", appID}});
    // Not owned: the handler must stay alive for as long as the bridge may call it.
    _handler = callbacksHandler;
    _appId = appID;
}

void AppsFlyerBridge::StartSDK() {
    Record("startSDK");
    if (_handler) foundation::FrameTaskExtensions::Run(AnswerStartAsync(_alive, this));
}

engine::Task<> AppsFlyerBridge::AnswerStartAsync(std::shared_ptr<bool> alive, AppsFlyerBridge* bridge) {
    // The service answers a moment after the start, as the real one does over the network.
    co_await engine::NextFrame();
    // Both parameters were copied into the coroutine frame, so the flag can be read even when the
    // bridge is gone; it must be checked before the pointer is used.
    if (*alive) bridge->AnswerStart();
}

void AppsFlyerBridge::AnswerStart() {
    if (!_handler) return;
    auto& store = foundation::PlayerPrefs::Store();
    // Read before the key is written. The first start stores the current time; later ones find the
    // key, report is_first_launch false and repeat the stored install_time.
    bool first = !store.HasKey(InstalledKey);
    if (first)
        store.SetString(InstalledKey, foundation::FormatIsoDateTime(
                                          foundation::DateTime(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::system_clock::now().time_since_epoch()))));
    AttributionMap conversion{{"af_status", "Organic"},
                              {"af_message", "organic install"},
                              {"is_first_launch", first},
                              {"install_time", store.GetString(InstalledKey)}};
    _handler->onConversionDataSuccess(conversion.dump());
    // Answered only after SubscribeForDeepLink. With no opening link the record's defaults stand:
    // NOT_FOUND and null parameters.
    if (_deepLinks) {
        UnifiedDeeplinkData result;
        const auto& url = DeepLinkReceiver::Url();
        if (!url.empty()) {
            result.Status = DeepLinkStatus::FOUND;
            result.DeepLink = QueryParameters(url);
            // Set last, so the full link replaces a query parameter that is also named link.
            result.DeepLink["link"] = url;
        }
        _handler->onDeepLinking(std::move(result));
    }
}

void AppsFlyerBridge::SetIsDebug(bool shouldEnable) { Record("setIsDebug", {{"shouldEnable", shouldEnable}}); }
void AppsFlyerBridge::SetCustomerUserId(const std::string& id) { Record("setCustomerUserId", {{"id", id}}); }
void AppsFlyerBridge::SetCurrentDeviceLanguage(const std::string& language) {
    Record("setCurrentDeviceLanguage", {{"language", language}});
}
void AppsFlyerBridge::SetCollectAndroidID(bool collect) {
    Record("setCollectAndroidID", {{"collectAndroidID", collect}});
}
void AppsFlyerBridge::SetCollectIMEI(bool collect) { Record("setCollectIMEI", {{"collectIMEI", collect}}); }
void AppsFlyerBridge::SetDisableAdvertisingIdentifiers(bool disable) {
    Record("setDisableAdvertisingIdentifiers", {{"disable", disable}});
}
void AppsFlyerBridge::SubscribeForDeepLink() {
    Record("subscribeForDeepLink");
    _deepLinks = true;
}

AttributionMap AppsFlyerBridge::CallbackStringToDictionary(const std::string& str) {
    auto map = foundation::ParseOutsideJsonOrDiscarded<AttributionMap>(str);
    // Broken text and JSON that is not an object, such as [1], both give an empty object, so
    // callers can search the result without checks.
    return map.is_object() ? map : AttributionMap::object();
}

void AppsFlyerBridge::SendEvent(const std::string& eventName, const std::optional<StringMap>& eventValues) {
    nlohmann::ordered_json values = nullptr;
    // No list is recorded as null, an empty list as {}. A name without a value stays in as null,
    // as in {"a":"1","b":null}.
    if (eventValues) {
        values = nlohmann::ordered_json::object();
        for (const auto& [name, value] : *eventValues)
            values[name] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
    }
    Record("sendEvent", {{"eventName", eventName}, {"eventValues", values}});
}

void AppsFlyerBridge::AttributeAndOpenStore(const std::string& appID, const std::string& campaign,
                                            const std::map<std::string, std::string>& userParams) {
    Record("attributeAndOpenStore", {{"appID", appID}, {"campaign", campaign}, {"userParams", userParams}});
    // The campaign and user parameters go into the record only; the link holds just the app id.
    if (_handler) _handler->onOpenStoreLinkGenerated("https://play.google.com/store/apps/details?id=" + appID);
}

AppsFlyerCallbacksHandler::AppsFlyerCallbacksHandler(std::shared_ptr<IAppsFlyerBridge> bridge)
    : _bridge(std::move(bridge)),
      _isCustomConversionData(
          std::make_unique<foundation::PlayerPrefsBool>(std::string(IsCustomConversionDataKey), false)) {}

// Makes a pending RaiseCustomLaterAsync skip its raise. The definition belongs in this file
// because the header only declares PlayerPrefsBool, and unique_ptr needs the full type to delete
// it.
AppsFlyerCallbacksHandler::~AppsFlyerCallbacksHandler() { *_alive = false; }

void AppsFlyerCallbacksHandler::Start() {
    if (_isCustomConversionData->Value()) foundation::FrameTaskExtensions::Run(RaiseCustomLaterAsync(_alive, this));
}

engine::Task<> AppsFlyerCallbacksHandler::RaiseCustomLaterAsync(std::shared_ptr<bool> alive,
                                                                AppsFlyerCallbacksHandler* handler) {
    co_await engine::Delay(1);
    // The data is read after the wait, so a value set during that second is the one logged.
    if (*alive) handler->onCustomConversionDataReceived(StoredConversionData().value_or(""));
}

std::optional<std::string> AppsFlyerCallbacksHandler::StoredConversionData() {
    auto& store = foundation::PlayerPrefs::Store();
    if (!store.HasKey(ConversionDataKey)) return std::nullopt;
    return store.GetString(ConversionDataKey);
}

void AppsFlyerCallbacksHandler::SetCustomConversionData(const std::string& conversionData) {
    // The flag outlasts the run: from here on SDK conversion answers are skipped, and on later
    // runs Start raises the stored data again.
    _isCustomConversionData->SetValue(true);
    foundation::PlayerPrefs::Store().SetString(ConversionDataKey, conversionData);
    onCustomConversionDataReceived(StoredConversionData().value_or(""));
}

void AppsFlyerCallbacksHandler::onCustomConversionDataReceived(const std::string& conversionData) {
    DevLog::LogMessage(EndpointsTag(), "onCustomConversionDataReceived: " + conversionData);
    OnConversionDataReceived.Raise();
}

void AppsFlyerCallbacksHandler::onConversionDataSuccess(const std::string& conversionData) {
    // Custom data wins: without this return the SDK's answer would overwrite it under the same
    // key.
    if (_isCustomConversionData->Value()) {
        DevLog::LogMessage(EndpointsTag(),
                           "onConversionDataSuccess received, but custom conversion data is set, sdk "
                           "conversion data will be skipped: " +
                               conversionData);
        return;
    }
    foundation::PlayerPrefs::Store().SetString(ConversionDataKey, conversionData);
    DevLog::LogMessage(EndpointsTag(), "onConversionDataSuccess: " + conversionData);
    OnConversionDataReceived.Raise();
}

void AppsFlyerCallbacksHandler::onConversionDataFail(const std::string& error) {
    if (_isCustomConversionData->Value()) {
        DevLog::LogMessage(EndpointsTag(),
                           "onConversionDataFail received, but custom conversion data is set, sdk error will "
                           "be skipped: " +
                               error);
        return;
    }
    // Data stored by an earlier success is left in place, so it can still be read after a failure.
    DevLog::LogWarning(EndpointsTag(), "onConversionDataFail error: " + error);
    OnConversionDataReceiveFailed.Raise();
}

void AppsFlyerCallbacksHandler::onAppOpenAttribution(const std::string& attributionData) {
    auto map = _bridge->CallbackStringToDictionary(attributionData);
    // Links carry tokens: the log shows their parameter names only.
    auto shown = map;
    if (auto link = shown.find("link"); link != shown.end() && link->is_string())
        *link = DeepLinkReceiver::RedactedUrl(link->get<std::string>());
    DevLog::LogMessage(LinkTag(), "onAppOpenAttribution: " + shown.dump());
    // There are three outcomes: a string link becomes the URL, a link of another type gives an
    // empty URL, and without a link member the whole callback text is kept. _url is set before the
    // event so that Url() agrees with the raised value.
    _url = attributionData;
    if (auto link = map.find("link"); link != map.end()) _url = link->is_string() ? link->get<std::string>() : "";
    DeepLinkReceived.Raise(_url);
}

void AppsFlyerCallbacksHandler::onAppOpenAttributionFailure(const std::string& error) {
    DevLog::LogWarning(LinkTag(), "onAppOpenAttributionFailure error: " + error);
}

void AppsFlyerCallbacksHandler::onDeepLinking(UnifiedDeeplinkData response) {
    if (DevLog::Enabled()) {
        // Masking works on a copy, so the response kept below stays complete. Null parameters are
        // not iterated and print as null.
        auto shown = response.DeepLink;
        if (shown.is_object())
            for (auto& [name, value] : shown.items())
                if (value.is_string()) value = name == "link" ? DeepLinkReceiver::RedactedUrl(value) : "***";
        auto data = shown.dump();
        switch (response.Status) {
            case DeepLinkStatus::FOUND:
                DevLog::LogMessage(
                    LinkTag(), std::string(response.IsDeferred ? "OnUnifiedDeepLinkReceived. This is a deferred deep "
                                                                 "link. Deeplink data: \n"
                                                               : "OnUnifiedDeepLinkReceived. This is a direct deep "
                                                                 "link. Deeplink data: \n") +
                                   data);
                break;
            case DeepLinkStatus::NOT_FOUND:
                DevLog::LogMessage(LinkTag(),
                                   "OnUnifiedDeepLinkReceived. Deep link not found. Deeplink data: \n" + data);
                break;
            default:
                DevLog::LogError(LinkTag(), "OnUnifiedDeepLinkReceived. Deep link error. Deeplink data: \n" + data);
        }
    }
    // Moved only after logging has read it, and stored before the event, whose listeners fetch it
    // through UnifiedDeeplink().
    _unifiedDeeplinkData = std::move(response);
    OnUnifiedDeepLinkReceived.Raise();
}

void AppsFlyerCallbacksHandler::onInviteLinkGenerated(const std::string& link) {
    DevLog::LogError(EndpointsTag(), "onInviteLinkGenerated. Behavior not implemented. Generated link:" + link);
}

void AppsFlyerCallbacksHandler::onInviteLinkGeneratedFailure(const std::string& error) {
    DevLog::LogError(EndpointsTag(), "onInviteLinkGeneratedFailure. Behavior not implemented. Error:" + error);
}

void AppsFlyerCallbacksHandler::onOpenStoreLinkGenerated(const std::string& link) {
    DevLog::LogMessage(EndpointsTag(), "Opening link: " + link);
    OpenedLinks::Open(link);
}

AppsFlyerEndpoints::AppsFlyerEndpoints(std::shared_ptr<IAppsFlyerBridge> appsFlyerBridge,
                                       std::shared_ptr<services::device_data::IDeviceData> deviceData)
    : _appsFlyerBridge(std::move(appsFlyerBridge)), _deviceData(std::move(deviceData)) {
    if (!_appsFlyerBridge) throw std::invalid_argument("appsFlyerBridge");
    if (!_deviceData) throw std::invalid_argument("deviceData");
}

// The handler is shared through DeepLinkSource() and may outlive this object, while its listeners
// capture this, so they have to be removed here.
AppsFlyerEndpoints::~AppsFlyerEndpoints() { Dispose(); }

const std::optional<UnifiedDeeplinkData>& AppsFlyerEndpoints::UnifiedDeeplinkData() const {
    // Returned by reference, so the empty value needs static lifetime. The type is qualified
    // because inside the class the plain name means this method.
    static const std::optional<integrations::UnifiedDeeplinkData> none;
    return _handler ? _handler->UnifiedDeeplink() : none;
}

std::optional<std::string> AppsFlyerEndpoints::RawConversionData() {
    // Read from the preference and not from the handler, so it works before Initialize and also
    // returns data from earlier runs.
    return AppsFlyerCallbacksHandler::StoredConversionData();
}

AttributionMap AppsFlyerEndpoints::ConversionData() const {
    return _appsFlyerBridge->CallbackStringToDictionary(RawConversionData().value_or(""));
}

bool AppsFlyerEndpoints::IsConversionDataReceived() const {
    auto stored = RawConversionData();
    // Stored empty text counts as not received.
    return stored && !stored->empty();
}

void AppsFlyerEndpoints::Initialize(const std::string& devKey, const std::string& appID, bool isDebug) {
    if (devKey.empty()) throw std::invalid_argument("devKey");
    if (appID.empty()) throw std::invalid_argument("appID");
    // The arguments are checked first, so a bad call leaves the current handler and its listeners
    // in place. Dispose must run before _handler is replaced, or the old ids would be removed from
    // the wrong handler.
    Dispose();
    _handler = std::make_shared<AppsFlyerCallbacksHandler>(_appsFlyerBridge);
    // The order of the three pushes is fixed: Dispose removes listeners by position, 0 for
    // received, 1 for failed, 2 for deep links.
    _subscriptions.push_back(_handler->OnConversionDataReceived.Add([this] { ConversionDataReceived.Raise(); }));
    _subscriptions.push_back(
        _handler->OnConversionDataReceiveFailed.Add([this] { ConversionDataReceiveFailed.Raise(); }));
    _appsFlyerBridge->SetIsDebug(isDebug);
    // Has to come before StartSDK, which answers only when the bridge has a handler. The bridge
    // gets a raw pointer; _handler keeps the object alive.
    _appsFlyerBridge->InitializeSDK(devKey, appID, _handler.get());
    _appsFlyerBridge->SubscribeForDeepLink();
    _subscriptions.push_back(_handler->OnUnifiedDeepLinkReceived.Add([this] { UnifiedDeeplinkReceived.Raise(); }));
    bool ios = foundation::PlatformMappingUtils::Current() == foundation::RuntimePlatform::IPhonePlayer;
    auto id = ios ? _deviceData->UserIdentifier() : _deviceData->DeviceIdentifier();
    auto language = _deviceData->SystemLanguage();
    _appsFlyerBridge->SetCustomerUserId(id);
    _appsFlyerBridge->SetCurrentDeviceLanguage(language);
    _appsFlyerBridge->SetCollectAndroidID(false);
    _appsFlyerBridge->SetCollectIMEI(false);
    _appsFlyerBridge->SetDisableAdvertisingIdentifiers(true);
    DevLog::LogMessage(EndpointsTag(), "Start. Set CID: " + id + ", device language: " + language);
    // Both starts come last, so listeners, customer id and privacy choices are in place before an
    // answer can arrive.
    _handler->Start();
    _appsFlyerBridge->StartSDK();
    DevLog::LogMessage(EndpointsTag(), "SDK started. Version: " + _appsFlyerBridge->SdkVersion());
}

void AppsFlyerEndpoints::SetCustomConversionData(const std::string& conversionData) {
    // Before Initialize a temporary handler writes the preferences. Its event has no listeners, so
    // nobody is told until Initialize calls Start, which raises the stored data a second later.
    if (_handler)
        _handler->SetCustomConversionData(conversionData);
    else
        AppsFlyerCallbacksHandler(_appsFlyerBridge).SetCustomConversionData(conversionData);
}

void AppsFlyerEndpoints::Dispose() {
    if (!_handler) return;
    // A repeated call finds the list empty and removes nothing. _handler is kept, so
    // DeepLinkSource() and the last deep-link result stay available.
    if (_subscriptions.size() == 3) {
        _handler->OnConversionDataReceived.Remove(_subscriptions[0]);
        _handler->OnConversionDataReceiveFailed.Remove(_subscriptions[1]);
        _handler->OnUnifiedDeepLinkReceived.Remove(_subscriptions[2]);
    }
    _subscriptions.clear();
}

}  // namespace integrations
