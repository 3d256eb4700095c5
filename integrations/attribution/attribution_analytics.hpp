#pragma once
// What attribution adds to analytics: the reserved events forwarded to it, the conversion-data
// events, the "landing_name" user property and the first unified deep-link event; and the refresh of
// conversion data from the backend, which the onboarding asks for.

#include "integrations/analytics/analytic_service.hpp"
#include "integrations/attribution/attribution_endpoints.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <memory>

namespace foundation {
class PlayerPrefsBool;
}

namespace integrations {

// Every parameter reaches attribution as text; a null map as no values.
class AppsFlyerAnalytic final : public IAnalyticService {
public:
    explicit AppsFlyerAnalytic(std::shared_ptr<IAppsFlyerBridge> appsFlyerBridge);
    void SendEvent(const std::string& eventName, const EventData& data) override;
    std::string TypeName() const override { return "AppsFlyerAnalytic"; }

private:
    std::shared_ptr<IAppsFlyerBridge> _appsFlyerBridge;
};

class AppsFlyerConversionDataSender final {
public:
    static constexpr std::string_view FirstSendKey = "first_conversion_data_send";
    explicit AppsFlyerConversionDataSender(std::shared_ptr<IAppsFlyerEndpoints> endpoints);
    ~AppsFlyerConversionDataSender();
    void Initialize();
    void Dispose();

private:
    void SendFirst();
    void SendOnce();

    std::shared_ptr<IAppsFlyerEndpoints> _appsFlyerEndpoints;
    std::unique_ptr<foundation::PlayerPrefsBool> _firstConversionDataSend;
    bool _isConversionDataSent = false;
    engine::ListenerId _first = 0, _once = 0;
};

class AppsFlyerConversionDataUserLandingNamePropertySender final {
public:
    static constexpr std::string_view PropertyName = "landing_name";
    static constexpr std::string_view LinkKey = "deep_link_sub3";
    explicit AppsFlyerConversionDataUserLandingNamePropertySender(std::shared_ptr<IAppsFlyerEndpoints> endpoints);
    ~AppsFlyerConversionDataUserLandingNamePropertySender();
    void Initialize();
    void Dispose();

    // The path of an absolute link without its leading and trailing slashes; none for other text.
    static std::optional<std::string> LandingName(const std::string& link);

private:
    void Send();
    std::shared_ptr<IAppsFlyerEndpoints> _appsFlyerEndpoints;
    engine::ListenerId _subscription = 0;
};

class AppsFlyerUnifiedDeeplinkDataSender final {
public:
    static constexpr std::string_view FirstSendKey = "first_unified_deeplink_data_send";
    explicit AppsFlyerUnifiedDeeplinkDataSender(std::shared_ptr<IAppsFlyerEndpoints> endpoints);
    ~AppsFlyerUnifiedDeeplinkDataSender();
    void Dispose();

private:
    void Send();
    std::shared_ptr<IAppsFlyerEndpoints> _appsFlyerEndpoints;
    std::unique_ptr<foundation::PlayerPrefsBool> _firstUdlDataSend;
    engine::ListenerId _subscription = 0;
};

class IAppsFlyerConversionDataRefresher {
public:
    virtual ~IAppsFlyerConversionDataRefresher() = default;
    virtual engine::Task<> RefreshConversionDataAsync() = 0;
};

// Fetches the install's conversion data again from the backend (GET of the settings' endpoint, its
// URL formatted with the escaped identifier) and installs it as custom conversion data.
class AppsFlyerConversionDataRefresher final : public IAppsFlyerConversionDataRefresher {
public:
    AppsFlyerConversionDataRefresher(std::shared_ptr<services::device_data::IDeviceData> deviceData,
                                     std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                                     std::shared_ptr<IAppsFlyerEndpoints> appsFlyerEndpoints);
    engine::Task<> RefreshConversionDataAsync() override;

private:
    static engine::Task<> RefreshAsync(std::shared_ptr<services::device_data::IDeviceData> deviceData,
                                       std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                                       std::shared_ptr<IAppsFlyerEndpoints> endpoints);
    static engine::Task<std::optional<std::string>> FetchConversionDataAsync(
        std::shared_ptr<services::device_data::IDeviceData> deviceData, std::shared_ptr<AppsFlyerSettings> settings);

    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    std::shared_ptr<IAppsFlyerEndpoints> _appsFlyerEndpoints;
};

}  // namespace integrations
