#pragma once
// Install attribution in three layers: the bridge (one call per SDK operation), the endpoints (start
// the SDK with the app's identity and privacy choices, keep the last conversion data in a
// preference, raise events) and the callbacks handler (the SDK's callbacks: conversion data,
// app-open attribution, unified deep links).
//
// The SDK is stood in for by the outbox file "attribution": each call is one JSON line. At its start
// it answers, at the next frame, as the service would for an install without campaign: organic
// conversion data, and a unified deep-link result made from the link the app was opened with (none:
// not found).

#include "engine/tasks/task.hpp"
#include "integrations/attribution/attribution_data.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"
#include "integrations/outbox/outbox.hpp"

#include <map>
#include <memory>

namespace services::device_data {
class IDeviceData;
}
namespace foundation {
class PlayerPrefsBool;
class PlayerPrefsString;
}  // namespace foundation

namespace integrations {

using StringMap = std::vector<std::pair<std::string, std::optional<std::string>>>;

class AppsFlyerCallbacksHandler;

class IAppsFlyerBridge {
public:
    virtual ~IAppsFlyerBridge() = default;
    virtual void InitializeSDK(const std::string& devKey, const std::string& appID,
                               AppsFlyerCallbacksHandler* callbacksHandler) = 0;
    virtual void StartSDK() = 0;
    virtual void SetIsDebug(bool shouldEnable) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SetCurrentDeviceLanguage(const std::string& language) = 0;
    virtual void SetCollectAndroidID(bool collectAndroidID) = 0;
    virtual void SetCollectIMEI(bool collectIMEI) = 0;
    virtual void SetDisableAdvertisingIdentifiers(bool disable) = 0;
    virtual void SubscribeForDeepLink() = 0;
    // The SDK's reader of callback text: a JSON object, else an empty map.
    virtual AttributionMap CallbackStringToDictionary(const std::string& str) = 0;
    virtual void SendEvent(const std::string& eventName, const std::optional<StringMap>& eventValues) = 0;
    virtual void AttributeAndOpenStore(const std::string& appID, const std::string& campaign,
                                       const std::map<std::string, std::string>& userParams) = 0;
    virtual std::string SdkVersion() const = 0;
};

class AppsFlyerBridge final : public IAppsFlyerBridge {
public:
    static constexpr std::string_view Version = "6.15.3-local";
    static constexpr std::string_view InstalledKey = "local_attribution_installed";

    AppsFlyerBridge() = default;
    ~AppsFlyerBridge() override;
    AppsFlyerBridge(const AppsFlyerBridge&) = delete;
    AppsFlyerBridge& operator=(const AppsFlyerBridge&) = delete;

    void InitializeSDK(const std::string& devKey, const std::string& appID,
                       AppsFlyerCallbacksHandler* callbacksHandler) override;
    void StartSDK() override;
    void SetIsDebug(bool shouldEnable) override;
    void SetCustomerUserId(const std::string& id) override;
    void SetCurrentDeviceLanguage(const std::string& language) override;
    void SetCollectAndroidID(bool collectAndroidID) override;
    void SetCollectIMEI(bool collectIMEI) override;
    void SetDisableAdvertisingIdentifiers(bool disable) override;
    void SubscribeForDeepLink() override;
    AttributionMap CallbackStringToDictionary(const std::string& str) override;
    void SendEvent(const std::string& eventName, const std::optional<StringMap>& eventValues) override;
    void AttributeAndOpenStore(const std::string& appID, const std::string& campaign,
                               const std::map<std::string, std::string>& userParams) override;
    std::string SdkVersion() const override { return std::string(Version); }

private:
    void Record(const char* call, nlohmann::ordered_json arguments = nlohmann::ordered_json::object());
    static engine::Task<> AnswerStartAsync(std::shared_ptr<bool> alive, AppsFlyerBridge* bridge);
    void AnswerStart();

    Outbox _outbox{"attribution"};
    AppsFlyerCallbacksHandler* _handler = nullptr;
    std::string _appId;
    bool _deepLinks = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Receives the SDK's callbacks on the main thread; the app-open link source of deep links.
class AppsFlyerCallbacksHandler final : public IDeepLinkSource {
public:
    static constexpr std::string_view ConversionDataKey = "conversion_data";
    static constexpr std::string_view IsCustomConversionDataKey = "is_custom_conversion_data";

    explicit AppsFlyerCallbacksHandler(std::shared_ptr<IAppsFlyerBridge> bridge);
    ~AppsFlyerCallbacksHandler() override;

    // When custom data was set on an earlier run, raises it again after one second.
    void Start();

    const std::string& Url() const override { return _url; }
    // Null when never stored.
    static std::optional<std::string> StoredConversionData();
    const std::optional<UnifiedDeeplinkData>& UnifiedDeeplink() const noexcept { return _unifiedDeeplinkData; }

    void SetCustomConversionData(const std::string& conversionData);
    void onCustomConversionDataReceived(const std::string& conversionData);
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);
    void onDeepLinking(UnifiedDeeplinkData response);
    void onInviteLinkGenerated(const std::string& link);
    void onInviteLinkGeneratedFailure(const std::string& error);
    void onOpenStoreLinkGenerated(const std::string& link);

    engine::Event<> OnConversionDataReceived;
    engine::Event<> OnConversionDataReceiveFailed;
    engine::Event<> OnUnifiedDeepLinkReceived;

private:
    static engine::Task<> RaiseCustomLaterAsync(std::shared_ptr<bool> alive, AppsFlyerCallbacksHandler* handler);

    std::shared_ptr<IAppsFlyerBridge> _bridge;
    std::unique_ptr<foundation::PlayerPrefsBool> _isCustomConversionData;
    std::optional<UnifiedDeeplinkData> _unifiedDeeplinkData;
    std::string _url;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class IAppsFlyerEndpoints {
public:
    virtual ~IAppsFlyerEndpoints() = default;
    virtual const std::optional<UnifiedDeeplinkData>& UnifiedDeeplinkData() const = 0;
    virtual std::shared_ptr<IDeepLinkSource> DeepLinkSource() const = 0;
    // The stored conversion data; an empty map when none.
    virtual AttributionMap ConversionData() const = 0;
    virtual bool IsConversionDataReceived() const = 0;
    engine::Event<> ConversionDataReceived;
    engine::Event<> ConversionDataReceiveFailed;
    engine::Event<> UnifiedDeeplinkReceived;
    virtual void Initialize(const std::string& devKey, const std::string& appID, bool isDebug) = 0;
    virtual void SetCustomConversionData(const std::string& conversionData) = 0;
};

class AppsFlyerEndpoints final : public IAppsFlyerEndpoints {
public:
    // Throws std::invalid_argument naming a null argument.
    AppsFlyerEndpoints(std::shared_ptr<IAppsFlyerBridge> appsFlyerBridge,
                       std::shared_ptr<services::device_data::IDeviceData> deviceData);
    ~AppsFlyerEndpoints() override;

    const std::optional<integrations::UnifiedDeeplinkData>& UnifiedDeeplinkData() const override;
    std::shared_ptr<IDeepLinkSource> DeepLinkSource() const override { return _handler; }
    AttributionMap ConversionData() const override;
    bool IsConversionDataReceived() const override;
    // Throws std::invalid_argument for an empty key or app id.
    void Initialize(const std::string& devKey, const std::string& appID, bool isDebug) override;
    void SetCustomConversionData(const std::string& conversionData) override;
    void Dispose();

    const std::shared_ptr<AppsFlyerCallbacksHandler>& CallbacksHandlerObject() const noexcept { return _handler; }
    static std::optional<std::string> RawConversionData();

private:
    std::shared_ptr<IAppsFlyerBridge> _appsFlyerBridge;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    std::shared_ptr<AppsFlyerCallbacksHandler> _handler;
    std::vector<engine::ListenerId> _subscriptions;
};

}  // namespace integrations
