#include "core/initiators/attribution_initiator.hpp"

#include "foundation/log/log_tag.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/reserved_events_analytic.hpp"
#include "integrations/analytics/statistic.hpp"

namespace core::initiators {

AppsFlyerAnalyticsInitiators::AppsFlyerAnalyticsInitiators(
    std::shared_ptr<integrations::IAppsFlyerBridge> appsFlyerBridge,
    std::shared_ptr<integrations::IAppsFlyerEndpoints> appsflyerEndpoints,
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider)
    : _appsFlyerBridge(std::move(appsFlyerBridge)),
      _appsflyerEndpoints(std::move(appsflyerEndpoints)),
      _configsProvider(std::move(configsProvider)) {}

AppsFlyerAnalyticsInitiators::~AppsFlyerAnalyticsInitiators() {
    if (_deepLinkSource) integrations::DeepLinkReceiver::RemoveDeepLinkSource(_deepLinkSource);
    if (_reservedEvents) integrations::Statistic::RemoveAnalyticService(_reservedEvents);
}

startup::ServiceStatus AppsFlyerAnalyticsInitiators::Initialize() {
    std::shared_ptr<integrations::AppsFlyerSettings> settings;
    if (!_configsProvider->TryGetConfig("AppsFlyerSettings", settings)) {
        _serviceStatus = startup::ServiceStatus::Disabled;
        return _serviceStatus;
    }
    _appsflyerEndpoints->Initialize(settings->DevKey, settings->AppID, settings->IsDebug.Data());
    _appsFlyerUnifiedDeeplinkDataSender =
        std::make_unique<integrations::AppsFlyerUnifiedDeeplinkDataSender>(_appsflyerEndpoints);
    _reservedEvents = std::make_shared<integrations::ReservedEventsAnalytic>(
        std::make_shared<integrations::AppsFlyerAnalytic>(_appsFlyerBridge), settings->ReservedEvents,
        foundation::LogTag{foundation::LogTags::Analytics(), foundation::LogTags::AppsFlyer()});
    _appsFlyerConversionDataSender = std::make_unique<integrations::AppsFlyerConversionDataSender>(_appsflyerEndpoints);
    _landingNameSender =
        std::make_unique<integrations::AppsFlyerConversionDataUserLandingNamePropertySender>(_appsflyerEndpoints);
    _landingNameSender->Initialize();
    _appsFlyerConversionDataSender->Initialize();
    integrations::Statistic::AddAnalyticService(_reservedEvents);
    if (settings->EnableDeepLinkTracking) {
        _deepLinkSource = _appsflyerEndpoints->DeepLinkSource();
        integrations::DeepLinkReceiver::AddDeepLinkSource(_deepLinkSource);
    }
    _serviceStatus = startup::ServiceStatus::Success;
    return _serviceStatus;
}

}  // namespace core::initiators
