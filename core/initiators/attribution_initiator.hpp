#pragma once
// The start-up step of install attribution ("AppsFlyerSettings"): starts the SDK, forwards the
// reserved events to it, registers its app-open links as a deep-link source, and makes the senders
// that turn attribution results into analytics. Without settings the step is Disabled.

#include "core/startup/startup_contracts.hpp"
#include "integrations/attribution/attribution_analytics.hpp"

namespace core::initiators {

class AppsFlyerAnalyticsInitiators final : public startup::IStatusInitiator {
public:
    AppsFlyerAnalyticsInitiators(std::shared_ptr<integrations::IAppsFlyerBridge> appsFlyerBridge,
                                 std::shared_ptr<integrations::IAppsFlyerEndpoints> appsflyerEndpoints,
                                 std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider);
    ~AppsFlyerAnalyticsInitiators() override;

    // Errors (a missing key or app id) reach the start-up sequence.
    startup::ServiceStatus Initialize() override;
    startup::ServiceStatus Status() const noexcept { return _serviceStatus; }

private:
    std::shared_ptr<integrations::IAppsFlyerBridge> _appsFlyerBridge;
    std::shared_ptr<integrations::IAppsFlyerEndpoints> _appsflyerEndpoints;
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    std::unique_ptr<integrations::AppsFlyerUnifiedDeeplinkDataSender> _appsFlyerUnifiedDeeplinkDataSender;
    std::unique_ptr<integrations::AppsFlyerConversionDataSender> _appsFlyerConversionDataSender;
    std::unique_ptr<integrations::AppsFlyerConversionDataUserLandingNamePropertySender> _landingNameSender;
    std::shared_ptr<integrations::IDeepLinkSource> _deepLinkSource;
    std::shared_ptr<integrations::IAnalyticService> _reservedEvents;
    startup::ServiceStatus _serviceStatus = startup::ServiceStatus::None;
};

}  // namespace core::initiators
