#pragma once
// The start-up's recorder: every service reports its start and outcome here; each outcome is fired
// as a ServiceResult signal and the verdict on the whole start-up as one ServicesResult.

#include "engine/container/signal_bus.hpp"
#include "engine/data/enum_table.hpp"
#include "services/web/connection_checker.hpp"

#include <memory>
#include <vector>

namespace core::startup {

// The names by which services are reported, logged and sent to analytics.
PELLO_ENUM(ServiceName, int32_t, None, Firebase, Analytics, AppsFlyer, Authentication, Notifications, Localization,
           AssetsSystem, Printables, Policies, GamesStructure, PushNotificationsHandlers, FirebaseConfigsSource,
           FirebaseAnalytics, CrossPromo, Amplitude, SceneSystem, QuickActions, DeepLinking, Development, Reteno,
           CustomerIO, Profiles, IpData)

// Disconnected: started, but the exchange with its remote side failed. Disabled: switched off by
// configuration or not available where the app runs.
PELLO_ENUM(ServiceStatus, int32_t, None, Success, Disconnected, Failed, Disabled)

struct ServiceResult {
    ServiceName Service = ServiceName::None;
    ServiceStatus Status = ServiceStatus::None;
    // Seconds, or a negative marker: -1 failed, -2 disabled, -3 disconnected.
    float InitializationTimeSeconds = 0;
    bool operator==(const ServiceResult&) const = default;
};

struct ServicesResult {
    // A push or a quick action took the start over and asked for another scene than the menu.
    bool AlternativeSceneRequested = false;
    // Seconds since the process started, taken when the start-up began: a point in time.
    float LaunchTimeSeconds = 0;
    bool LaunchInternetReachable = false;
    bool Success = false;
    // The recorder's own list: results reported later (the IP lookup runs on) join it.
    std::shared_ptr<const std::vector<ServiceResult>> ServicesResults;
};

class ServicesInitializationHandler final : public engine::Object {
public:
    static constexpr float FailedTime = -1;
    static constexpr float DisabledTime = -2;
    static constexpr float DisconnectedTime = -3;

    void Construct(engine::Ref<engine::SignalBus> signalBus,
                   engine::Ref<services::web::IConnectionChecker> connectionChecker);

    // Stores the reachability and the launch time.
    void ServicesInitializationStarted();
    void ServiceInitializationStarted(ServiceName service);
    void ServiceInitializationCompleted(ServiceName service, ServiceStatus status);
    void ServicesInitializationCompleted(bool success, bool alternativeSceneRequested);

    const std::vector<ServiceResult>& Results() const noexcept { return *_results; }

private:
    engine::Ref<engine::SignalBus> _signalBus;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    std::shared_ptr<std::vector<ServiceResult>> _results = std::make_shared<std::vector<ServiceResult>>();
    bool _internetReachable = false;
    float _launchTime = 0;
};

}  // namespace core::startup
