#pragma once
// Brings every app-wide service up once per process, in one fixed order, on the main thread, and
// reports each step to the start-up recorder. An event buffer takes analytics until the real
// services are attached; remote settings come before the steps that read settings; accounts before
// profiles and notifications; downloadable content before the games structure; the handlers of push
// notifications and quick actions last, since they may take the start over.

#include "core/conditions/ip_data_provider.hpp"
#include "core/gallery/gallery_provider.hpp"
#include "core/initialization/policies_provider_mediator.hpp"
#include "core/initiators/assets_system_initiator.hpp"
#include "core/initiators/authentication_initiator.hpp"
#include "core/initiators/game_downloading_status_provider.hpp"
#include "core/initiators/remote_configs_event_sender.hpp"
#include "core/rewards/reward_interfaces.hpp"
#include "core/startup/startup_contracts.hpp"
#include "core/web_onboarding/user_meta_data_services.hpp"
#include "integrations/analytics/buffered_events_analytics.hpp"
#include "integrations/analytics_services/analytics_services.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "services/audio/audio_volume.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/firebase_remote_configs_source.hpp"
#include "services/scenes/scene_system.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace core::initialization {

using startup::ServiceName;
using startup::ServiceStatus;

class IServicesInitializer : public virtual engine::Object {
public:
    // Completes when the sequence has ended; fails with the exception that cut it short.
    virtual engine::Task<> InitializeAsync() = 0;
};

// What the sequence starts. Services of other modules that are not registered are reported as
// Disabled; the rest are required.
struct StartupServices {
    engine::Ref<startup::ServicesInitializationHandler> handler;
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider;
    engine::Ref<services::web::IConnectionChecker> connectionChecker;
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    engine::Ref<services::scenes::ISceneSystem> sceneSystem;
    std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem;
    services::audio::AudioVolume* audioVolume = nullptr;

    std::shared_ptr<startup::ICrashReporting> crashReporting;
    std::shared_ptr<startup::IDependencyChecker> dependencyChecker;
    // Makes the remote settings source with its fetch switch; the default reads both from the
    // shipped settings assets.
    std::function<std::shared_ptr<services::remote_configs::FirebaseRemoteConfigsSource>()> remoteSource;
    // The shipped localization settings and texts; the default reads the shipped assets.
    std::function<std::pair<std::shared_ptr<const services::localization::LocalizationSettingsStorage>,
                            std::shared_ptr<services::localization::DescriptorList>>()>
        localizationAssets;
    // The shipped audio settings, none when missing; the default reads the shipped asset.
    std::function<std::optional<services::audio::AudioSettings>()> audioSettings;
    std::shared_ptr<startup::IStatusInitiator> attribution;
    std::shared_ptr<startup::IStatusInitiator> amplitude;
    std::shared_ptr<integrations::IAnalyticService> firebaseAnalytics;  // default: FirebaseAnalyticsService
    std::shared_ptr<startup::IAsyncStatusInitiator> customerIO;
    // Awaited: its first start waits for a country lookup.
    std::shared_ptr<startup::IAsyncStatusInitiator> reteno;
    std::shared_ptr<startup::IAsyncStatusInitiator> notifications;
    std::shared_ptr<startup::INotificationMediator> notificationMediator;
    std::shared_ptr<startup::IStartupInitializable> deepLinks;
    std::shared_ptr<startup::IQuickActionsHandler> quickActions;
    std::shared_ptr<startup::ICrossPromoController> crossPromo;
    // Builds the developer bug-report handler from the report-service settings.
    std::function<std::function<void()>(const startup::StartupJson& reportSettings)> bugReportHandler;

    engine::Ref<initiators::AuthenticationInitiator> authenticationInitiator;
    std::shared_ptr<startup::IUserTypeProvider> userTypeProvider;
    web_onboarding::IUserMetaDataPropertySender* userMetaDataPropertySender = nullptr;
    web_onboarding::IUserMetaDataProfileUpdater* userMetaDataProfileUpdater = nullptr;

    engine::Ref<initiators::AssetsSystemInitiator> assetsSystemInitiator;
    engine::Ref<initiators::AssetsSystemGameDownloadingStatusProvider> gameDownloadingStatus;
    // Kept while the gallery step's permission reports follow it.
    std::shared_ptr<gallery::IGalleryProvider> galleryProvider;
    IAnalyticsEvents* analyticsEvents = nullptr;
    conditions::IIpDataProvider* ipDataProvider = nullptr;
    rewards::IRewardSystem* rewardSystem = nullptr;
    rewards::IAvailableRewardIdsProvider* availableRewardIds = nullptr;
    engine::Ref<PoliciesProviderMediator> policies;
    // The menu's: the video-content status and the game selection, in that order.
    std::shared_ptr<startup::IStartupInitializable> videoContentStatus;
    std::shared_ptr<startup::IStartupInitializable> gameSelection;
    bool runsInEditor = false;
};

// The names of the services a start-up needs and was not given; the steps that may go without theirs
// (attribution, analytics, notifications, links, quick actions, cross-promotion) report Disabled.
std::vector<std::string_view> MissingServices(const StartupServices& services);

class ServicesInitializer final : public IServicesInitializer {
public:
    static constexpr std::string_view LogsReporterStoragePath = "LogsReport/LogsReporterStorage";
    static constexpr std::string_view ReportServiceSettingsPath = "Debug/ReportServiceSettings";
    static constexpr std::string_view DevelopmentUserProperty = "is_development_user";

    // Throws std::invalid_argument naming every service it needs and was not given.
    explicit ServicesInitializer(StartupServices services);
    ~ServicesInitializer() override;

    engine::Task<> InitializeAsync() override;

private:
    engine::Task<> RunAsync();
    // Reports the start, runs the step, reports its status; an exception is logged and reported
    // Failed, then either swallowed (the step goes on) or passed to the sequence (it stops).
    template <class F>
    void Step(ServiceName name, bool goesOn, F&& body);
    // Logs and reports a service's failure; a cancellation is thrown on instead.
    void Failed(ServiceName name, std::exception_ptr error, bool reported);

    engine::Task<> InitializeIpDataAsync();
    engine::Task<startup::DependencyStatus> CheckFirebaseDependenciesAsync();
    engine::Task<> InitializeFirebaseConfigsSourceAsync(startup::DependencyStatus status);
    void InitializeEngineDiagnostics();
    void InitializeExceptionAnalytics();
    void InitializeLogsReporterFromLocal();
    void InitializeConnectionChecker();
    void ReInitializeLogsReporterFromRemote();
    ServiceStatus InitializeFirebaseAnalytic();
    void InitializeDevelopmentMode();
    void ReplayBufferedEvents();
    engine::Task<> InitializeAuthenticationAsync();
    engine::Task<> InitializeLocalizationAsync();
    void SendSplitTestsAnalytics();
    engine::Task<> InitializeAssetsSystemAsync();
    void InitializeAudio();
    void InitializeGallery();
    void InitializeGamesStructure();
    ServiceStatus InitializeCrossPromo();
    void InitializeRewardSystem();
    engine::Task<> InitializePushNotificationsHandlersAsync();
    engine::Task<> InitializeQuickActionsAsync();
    std::string IdentityForPlatform(bool userOnIos);

    StartupServices _services;
    std::shared_ptr<integrations::BufferedEventsAnalytics> _bufferedEvents;
    std::shared_ptr<services::remote_configs::FirebaseRemoteConfigsSource> _remoteSource;
    // Sends its event while the event buffer is registered, so it is replayed with the others.
    std::unique_ptr<initiators::FirebaseRemoteConfigsEventSender> _remoteConfigsEventSender;
    engine::Ref<startup::UserTypePropertySender> _userTypeSender;
    std::unique_ptr<gallery::GalleryPermissionSender> _galleryPermissionSender;
    engine::ListenerId _developmentListener = 0;
    bool _isAlternativeSceneRequested = false;
    bool _started = false;
};

}  // namespace core::initialization
