/*
 * Runs the app's start-up as one coroutine that brings the services up in a fixed order and tells
 * the handler how each one ends. A step's failure is logged and reported, then either passed over
 * or thrown on to end the start-up, while cancellation is thrown on without being reported as a
 * failure. Events sent early are held by a buffering analytics service and replayed once the
 * configured ones are added. The steps that read settings come after the config sources are
 * registered. IP data is loaded beside the sequence, in a task of its own.
 */
#include "core/initialization/services_initializer.hpp"

#include "core/development/development.hpp"
#include "core/development/development_settings.hpp"
#include "core/initialization/settings_record.hpp"
#include "core/rewards/reward_settings.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/reserved_events_analytic.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/analytics_services/analytics_settings.hpp"
#include "services/localization/localization_storages.hpp"
#include "services/remote_configs/configs_sources_factory.hpp"
#include "services/remote_configs/development_configs_source.hpp"
#include "services/resources/resources.hpp"
#include "services/web/connection_checker.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <stdexcept>

namespace core::initialization {

using foundation::DevLog;
using foundation::FormatExtension;
using foundation::LogColor;
using startup::DependencyStatus;

namespace {

foundation::LogTag Tag() { return foundation::LogTag(foundation::LogTags::AppContext()); }

foundation::LogTag Tag(ServiceName area) { return Tag().Add(area); }

struct CrossPromoSettings {
    bool IsEnabled = false;
    std::string CompanyName;
    startup::StartupJson CrossPromoItems;
};
// Missing keys give a disabled promotion with no company name and an empty list of items.
void from_json(const services::remote_configs::ConfigJson& json, CrossPromoSettings& settings) {
    settings.IsEnabled = json.value("IsEnabled", false);
    settings.CompanyName = json.value("CompanyName", std::string());
    settings.CrossPromoItems = json.value("CrossPromoItems", startup::StartupJson::array());
}

struct LogsReporterSettings {
    std::vector<std::string> RecordedExceptionAnalyticsFilter;
    startup::StartupJson json;
};
void from_json(const services::remote_configs::ConfigJson& json, LogsReporterSettings& settings) {
    // The whole object is kept beside the parsed filter, because the logs reporter is later given
    // the settings as raw JSON.
    settings.json = json;
    // A missing or null key leaves the filter empty, and then no analytics service for recorded
    // exceptions is added.
    if (auto found = json.find("RecordedExceptionAnalyticsFilter"); found != json.end() && !found->is_null())
        settings.RecordedExceptionAnalyticsFilter = found->get<std::vector<std::string>>();
}

// Throws when the resource is missing, naming its path, and also when its text does not parse.
// Both callers let the exception end the start-up.
startup::StartupJson RequireResource(std::string_view path) {
    auto text = services::Resources::LoadText(std::string(path));
    if (!text) throw std::runtime_error(fmt::format("Failed to load {} from Resources", path));
    return startup::StartupJson::parse(*text);
}

}  // namespace

// Names the services the start-up uses without testing them. Those it can do without, such as
// crashReporting, customerIO or crossPromo, are not listed here: their absence is handled where
// they are used. A new service used untested belongs in this list. The views point at string
// literals, so they stay valid after the return.
std::vector<std::string_view> MissingServices(const StartupServices& s) {
    std::vector<std::string_view> missing;
    auto need = [&](bool given, std::string_view name) {
        if (!given) missing.push_back(name);
    };
    need(bool(s.handler), "handler");
    need(bool(s.configsProvider), "configsProvider");
    need(bool(s.connectionChecker), "connectionChecker");
    need(bool(s.deviceData), "deviceData");
    need(bool(s.sceneSystem), "sceneSystem");
    need(bool(s.localizationSystem), "localizationSystem");
    need(s.audioVolume != nullptr, "audioVolume");
    need(bool(s.authenticationInitiator), "authenticationInitiator");
    need(bool(s.userTypeProvider), "userTypeProvider");
    need(s.userMetaDataPropertySender != nullptr, "userMetaDataPropertySender");
    need(s.userMetaDataProfileUpdater != nullptr, "userMetaDataProfileUpdater");
    need(bool(s.assetsSystemInitiator), "assetsSystemInitiator");
    need(bool(s.gameDownloadingStatus), "gameDownloadingStatus");
    need(s.galleryProvider != nullptr, "galleryProvider");
    need(s.analyticsEvents != nullptr, "analyticsEvents");
    need(s.ipDataProvider != nullptr, "ipDataProvider");
    need(s.rewardSystem != nullptr, "rewardSystem");
    need(s.availableRewardIds != nullptr, "availableRewardIds");
    need(bool(s.policies), "policies");
    need(bool(s.videoContentStatus), "videoContentStatus");
    need(bool(s.gameSelection), "gameSelection");
    return missing;
}

namespace {

// Collects all the gaps into one message, for example "The start-up was given no handler,
// policies". It runs in the constructor's initializer list, so an incomplete set of services stops
// the object from being built.
StartupServices Checked(StartupServices services) {
    auto missing = MissingServices(services);
    if (!missing.empty())
        throw std::invalid_argument(fmt::format("The start-up was given no {}", fmt::join(missing, ", ")));
    return services;
}

}  // namespace

ServicesInitializer::ServicesInitializer(StartupServices services)
    : _services(Checked(std::move(services))),
      _bufferedEvents(std::make_shared<integrations::BufferedEventsAnalytics>()) {}

// The event is reached through a static call and does not belong to this object, so a listener
// left on it would go on setting the user property afterwards. It is there only if the development
// step got that far.
ServicesInitializer::~ServicesInitializer() {
    if (_developmentListener) development::Development::OnEnableChanged().Remove(_developmentListener);
}

// Runs one synchronous service start between its two reports. With `goesOn` a failure is logged,
// reported as Failed and passed over; without it the same exception is then thrown on and ends the
// start-up. Services whose start is awaited repeat this pattern by hand, since `body` is a plain
// call that returns its status.
template <class F>
void ServicesInitializer::Step(ServiceName name, bool goesOn, F&& body) {
    auto& handler = *_services.handler;
    handler.ServiceInitializationStarted(name);
    try {
        handler.ServiceInitializationCompleted(name, body());
    } catch (...) {
        // Cancellation leaves from inside this call, so it gets past even a step that goes on.
        Failed(name, std::current_exception(), true);
        if (!goesOn) throw;
    }
}

void ServicesInitializer::Failed(ServiceName name, std::exception_ptr error, bool reported) {
    // A start-up cancelled because the app is closing is no service's failure: it ends at once,
    // before the next service (perhaps already gone) is reached.
    try {
        // Thrown again only to learn its type: cancellation passes to the caller, anything else is
        // caught here and reported below. The pointer must not be null, so call this from inside a
        // catch block.
        std::rethrow_exception(error);
    } catch (const engine::TaskCancelledError&) {
        throw;
    } catch (...) {
    }
    DevLog::LogException(Tag(name), error);
    if (reported) _services.handler->ServiceInitializationCompleted(name, ServiceStatus::Failed);
}

// Wraps the whole run so that the handler hears of a failed start-up before the caller gets the
// exception. Cancellation skips that report.
engine::Task<> ServicesInitializer::InitializeAsync() {
    if (_started) throw std::logic_error("the services are initialized once per process");
    // Set before the first wait, so a second call made during the start-up is refused too. It is
    // not cleared on failure: this object cannot run the start-up again.
    _started = true;
    try {
        co_await RunAsync();
    } catch (const engine::TaskCancelledError&) {
        throw;
    } catch (...) {
        auto error = std::current_exception();
        // A failing step has already logged the error under its own service's tag; this entry is
        // for the start-up as a whole.
        DevLog::LogException(Tag(), error);
        _services.handler->ServicesInitializationCompleted(false, _isAlternativeSceneRequested);
        std::rethrow_exception(error);
    }
}

// The order matters: later steps use what earlier ones registered, added or reported. A call made
// outside Step and without its own catch ends the start-up if it throws.
engine::Task<> ServicesInitializer::RunAsync() {
    DevLog::LogMessage(Tag(), "Initialization: " + FormatExtension::Color("Started", LogColor::Yellow));
    // Added before anything else runs, so events sent by the steps below are kept until
    // ReplayBufferedEvents.
    integrations::Statistic::AddAnalyticService(_bufferedEvents);
    _services.handler->ServicesInitializationStarted();

    // Not awaited, because it waits for a network connection and would hold up the whole start-up
    // while the device is offline. Its result may reach the handler at any point, even after the
    // final report.
    foundation::FrameTaskExtensions::Run(InitializeIpDataAsync());
    Step(ServiceName::SceneSystem, true, [&] {
        _services.sceneSystem->Initialize();
        return ServiceStatus::Success;
    });
    InitializeEngineDiagnostics();
    InitializeExceptionAnalytics();
    InitializeLogsReporterFromLocal();
    // An unavailable status does not stop the start-up: it only decides whether the configs source
    // below is initialized.
    auto dependencies = co_await CheckFirebaseDependenciesAsync();
    co_await InitializeFirebaseConfigsSourceAsync(dependencies);
    InitializeConnectionChecker();
    ReInitializeLogsReporterFromRemote();
    // InitializeCrossPromo later looks up the status reported here, so this step has to come
    // first.
    Step(ServiceName::AppsFlyer, false,
         [&] { return _services.attribution ? _services.attribution->Initialize() : ServiceStatus::Disabled; });
    Step(ServiceName::FirebaseAnalytics, false, [&] { return InitializeFirebaseAnalytic(); });
    Step(ServiceName::Amplitude, false,
         [&] { return _services.amplitude ? _services.amplitude->Initialize() : ServiceStatus::Disabled; });
    Step(ServiceName::Development, false, [&] {
        InitializeDevelopmentMode();
        return ServiceStatus::Success;
    });
    // Placed after the steps that add analytics services, so that they are there when the held
    // events are sent.
    ReplayBufferedEvents();

    // CustomerIO and Reteno may fail without ending the start-up: Failed logs and reports the
    // error and the run goes on, unless the error is a cancellation.
    _services.handler->ServiceInitializationStarted(ServiceName::CustomerIO);
    try {
        auto status = _services.customerIO ? co_await _services.customerIO->InitializeAsync() : ServiceStatus::Disabled;
        _services.handler->ServiceInitializationCompleted(ServiceName::CustomerIO, status);
    } catch (...) {
        Failed(ServiceName::CustomerIO, std::current_exception(), true);
    }
    _services.handler->ServiceInitializationStarted(ServiceName::Reteno);
    try {
        auto status = _services.reteno ? co_await _services.reteno->InitializeAsync() : ServiceStatus::Disabled;
        _services.handler->ServiceInitializationCompleted(ServiceName::Reteno, status);
    } catch (...) {
        Failed(ServiceName::Reteno, std::current_exception(), true);
    }
    co_await InitializeAuthenticationAsync();
    Step(ServiceName::Profiles, false, [&] {
        _services.userMetaDataProfileUpdater->Initialize();
        return ServiceStatus::Success;
    });

    _services.handler->ServiceInitializationStarted(ServiceName::Notifications);
    try {
        auto status =
            _services.notifications ? co_await _services.notifications->InitializeAsync() : ServiceStatus::Disabled;
        _services.handler->ServiceInitializationCompleted(ServiceName::Notifications, status);
    } catch (...) {
        Failed(ServiceName::Notifications, std::current_exception(), true);
        // Unlike the two services above, a failure here ends the start-up.
        throw;
    }
    co_await InitializeLocalizationAsync();
    SendSplitTestsAnalytics();
    co_await InitializeAssetsSystemAsync();
    Step(ServiceName::DeepLinking, true, [&] {
        if (!_services.deepLinks) return ServiceStatus::Disabled;
        _services.deepLinks->Initialize();
        return ServiceStatus::Success;
    });
    InitializeAudio();
    Step(ServiceName::Printables, true, [&] {
        InitializeGallery();
        return ServiceStatus::Success;
    });
    Step(ServiceName::Policies, true, [&] {
        _services.policies->Initialize();
        return ServiceStatus::Success;
    });
    Step(ServiceName::GamesStructure, false, [&] {
        InitializeGamesStructure();
        return ServiceStatus::Success;
    });
    Step(ServiceName::CrossPromo, false, [&] { return InitializeCrossPromo(); });
    InitializeRewardSystem();
    co_await InitializePushNotificationsHandlersAsync();
    co_await InitializeQuickActionsAsync();

    // Comes after the push notification and quick action steps, since only they can set the
    // alternative scene flag.
    _services.handler->ServicesInitializationCompleted(true, _isAlternativeSceneRequested);
    DevLog::LogMessage(Tag(), "Initialization: " + FormatExtension::Color("Completed", LogColor::Yellow));
}

// Runs as a separate task, so a failure is reported here and does not reach the start-up sequence.
engine::Task<> ServicesInitializer::InitializeIpDataAsync() {
    auto& handler = *_services.handler;
    handler.ServiceInitializationStarted(ServiceName::IpData);
    try {
        co_await services::web::ConnectionCheckerExtensions::WaitNetworkConnectionAsync(_services.connectionChecker,
                                                                                        {});
        co_await _services.ipDataProvider->InitializeAsync();
        handler.ServiceInitializationCompleted(ServiceName::IpData, ServiceStatus::Success);
    } catch (const engine::TaskCancelledError&) {
        // The app closed before the network came: no result.
        throw;
    } catch (...) {
        Failed(ServiceName::IpData, std::current_exception(), true);
    }
}

// Picks the user identifier when being on iOS matches `userOnIos`. With true, an iPhone gets the
// user identifier and Android the device identifier; with false the two are swapped.
std::string ServicesInitializer::IdentityForPlatform(bool userOnIos) {
    bool ios = foundation::PlatformMappingUtils::Current() == foundation::RuntimePlatform::IPhonePlayer;
    return ios == userOnIos ? _services.deviceData->UserIdentifier() : _services.deviceData->DeviceIdentifier();
}

void ServicesInitializer::InitializeEngineDiagnostics() {
    if (_services.crashReporting)
        _services.crashReporting->SetEngineUserMetadata("uid", _services.deviceData->UserIdentifier());
}

void ServicesInitializer::InitializeExceptionAnalytics() {
    // The user identifier on iOS, the device identifier everywhere else.
    if (_services.crashReporting) _services.crashReporting->SetUserId(IdentityForPlatform(true));
}

// Gives the reporter its shipped settings first, so that it works before the remote ones can be
// read. The resource is required only when there is crash reporting.
void ServicesInitializer::InitializeLogsReporterFromLocal() {
    if (!_services.crashReporting) return;
    auto storage = RequireResource(LogsReporterStoragePath);
    // The settings may be nested under their own key or be the whole document: without the key,
    // the document itself is used.
    _services.crashReporting->InitializeLogsReporter(storage.value("LogsReporterSettings", storage));
}

engine::Task<DependencyStatus> ServicesInitializer::CheckFirebaseDependenciesAsync() {
    auto& handler = *_services.handler;
    // Reported as Disabled with no started call before it. The status returned then keeps the
    // configs source from being initialized, except in the editor.
    if (_services.runsInEditor || !_services.dependencyChecker) {
        handler.ServiceInitializationCompleted(ServiceName::Firebase, ServiceStatus::Disabled);
        co_return DependencyStatus::UnavailableDisabled;
    }
    handler.ServiceInitializationStarted(ServiceName::Firebase);
    DependencyStatus status = DependencyStatus::UnavailableOther;
    try {
        status = co_await _services.dependencyChecker->InitializeAsync();
    } catch (...) {
        Failed(ServiceName::Firebase, std::current_exception(), true);
        throw;
    }
    // Any status but Available is reported as Failed, yet returned rather than thrown; only an
    // exception from the checker ends the start-up.
    handler.ServiceInitializationCompleted(
        ServiceName::Firebase, status == DependencyStatus::Available ? ServiceStatus::Success : ServiceStatus::Failed);
    co_return status;
}

// Makes the remote source, initializes it if Firebase allows, and registers it whether or not
// anything was fetched. An exception ends the start-up, as the steps after this one read their
// settings through configsProvider.
engine::Task<> ServicesInitializer::InitializeFirebaseConfigsSourceAsync(DependencyStatus status) {
    auto& handler = *_services.handler;
    handler.ServiceInitializationStarted(ServiceName::FirebaseConfigsSource);
    try {
        // A factory given with the services takes precedence; otherwise the shipped config
        // settings say whether the Firebase source may fetch.
        if (_services.remoteSource) {
            _remoteSource = _services.remoteSource();
        } else {
            bool fetch = services::remote_configs::ConfigSettingsProvider::GetConfigSettings().FetchEnabled();
            _remoteSource = services::remote_configs::ConfigsSourcesFactory::CreateFirebaseConfigsSource(fetch);
        }
        // Made before the source is initialized, so it is already in place while the fetch runs.
        _remoteConfigsEventSender = std::make_unique<initiators::FirebaseRemoteConfigsEventSender>(_remoteSource);
        // Settings are read through the source whatever its fetch did: without a fetch, from the
        // shipped defaults.
        if (_services.runsInEditor || status == DependencyStatus::Available) co_await _remoteSource->InitializeAsync();
        // Disconnected covers both a fetch that did not succeed and one that was not tried.
        handler.ServiceInitializationCompleted(ServiceName::FirebaseConfigsSource, _remoteSource->IsFetchSuccess()
                                                                                       ? ServiceStatus::Success
                                                                                       : ServiceStatus::Disconnected);
        _services.configsProvider->RegisterSource(_remoteSource, 1);
        _services.configsProvider->RegisterSource(
            std::make_shared<services::remote_configs::DevelopmentConfigsSource>(
                std::string(services::remote_configs::DevelopmentConfigsSource::DefaultName)),
            2);
    } catch (...) {
        Failed(ServiceName::FirebaseConfigsSource, std::current_exception(), true);
        throw;
    }
}

// Without settings the checker is left as it is, and the start-up goes on.
void ServicesInitializer::InitializeConnectionChecker() {
    auto settings = TryGetSettings<services::web::ConnectionCheckerSettings>(*_services.configsProvider,
                                                                             "ConnectionCheckerSettings");
    if (settings) _services.connectionChecker->Initialize(*settings);
}

// Runs the reporter's initialization a second time, now with the remote settings. When there are
// none, those given by InitializeLogsReporterFromLocal stay in force.
void ServicesInitializer::ReInitializeLogsReporterFromRemote() {
    std::shared_ptr<LogsReporterSettings> settings;
    if (!_services.configsProvider->TryGetConfig("LogsReporterSettings", settings)) return;
    if (!_services.crashReporting) return;
    // An empty filter adds no service. Otherwise the crash reporter's analytics joins the others,
    // wrapped with the filter's list, in time for the replay of the held events.
    if (!settings->RecordedExceptionAnalyticsFilter.empty())
        integrations::Statistic::AddAnalyticService(std::make_shared<integrations::ReservedEventsAnalytic>(
            _services.crashReporting->RecordedExceptionAnalytics(), settings->RecordedExceptionAnalyticsFilter,
            foundation::LogTag("Crashlytics")));
    _services.crashReporting->InitializeLogsReporter(settings->json);
}

ServiceStatus ServicesInitializer::InitializeFirebaseAnalytic() {
    std::shared_ptr<integrations::FirebaseAnalyticsSettings> settings;
    // The order of the tests matters: `settings` is read only once TryGetConfig has succeeded.
    // Missing settings and a cleared Enable both count as Disabled.
    if (!_services.configsProvider->TryGetConfig("FirebaseAnalyticsSettings", settings) || !settings->Enable)
        return ServiceStatus::Disabled;
    // A service given from outside is used as it is; the default one is made only when there is
    // none.
    auto service = _services.firebaseAnalytics ? _services.firebaseAnalytics
                                               : std::make_shared<integrations::FirebaseAnalyticsService>();
    integrations::Statistic::AddAnalyticService(std::make_shared<integrations::IgnoredEventsAnalytics>(
        service, settings->IgnoredEvents(),
        foundation::LogTag{foundation::LogTags::Analytics(), foundation::LogTags::Firebase()}));
    return ServiceStatus::Success;
}

void ServicesInitializer::InitializeDevelopmentMode() {
    std::shared_ptr<development::DevelopmentSettings> settings;
    // The result is not tested: without a config `settings` stays null, and the list of test
    // devices below is then empty.
    _services.configsProvider->TryGetConfig("DevelopmentSettings", settings);
    using development::Development;
    // Sends the present state once; the listener below sends later changes.
    integrations::Statistic::SetUserProperty(std::string(DevelopmentUserProperty), Development::Enabled());
    if (!_developmentListener)
        _developmentListener = Development::OnEnableChanged().Add([](bool enabled) {
            integrations::Statistic::SetUserProperty(std::string(DevelopmentUserProperty), enabled);
        });
    // The device identifier on Android, the user identifier elsewhere.
    bool android = foundation::PlatformMappingUtils::Current() == foundation::RuntimePlatform::Android;
    Development::SetDeviceId(android ? _services.deviceData->DeviceIdentifier()
                                     : _services.deviceData->UserIdentifier());
    Development::SetTestDevices(settings ? settings->TestDevices() : std::vector<std::string>{});
    // The report settings are required only when there is a handler to give them to. If the
    // resource is missing then, the development step fails and the start-up ends.
    if (_services.bugReportHandler)
        Development::SetBugReporterHandler(_services.bugReportHandler(RequireResource(ReportServiceSettingsPath)));
}

// The buffer leaves the list of services before it sends, so it is not among the receivers while
// the held events go out. It is let go afterwards, so this can run only once. Analytics is
// reported as completed here with no started call.
void ServicesInitializer::ReplayBufferedEvents() {
    integrations::Statistic::RemoveAnalyticService(_bufferedEvents);
    _bufferedEvents->SendAllBufferedEvents();
    _bufferedEvents.reset();
    _services.handler->ServiceInitializationCompleted(ServiceName::Analytics, ServiceStatus::Success);
}

engine::Task<> ServicesInitializer::InitializeAuthenticationAsync() {
    auto& handler = *_services.handler;
    handler.ServiceInitializationStarted(ServiceName::Authentication);
    try {
        co_await _services.authenticationInitiator->InitializeAsync();
        // Inside the same try, so an exception from the property sender counts as a failed
        // authentication and ends the start-up.
        _services.userMetaDataPropertySender->Initialize();
        // The initiator's own status is reported, so finishing without an exception does not by
        // itself mean Success.
        handler.ServiceInitializationCompleted(ServiceName::Authentication,
                                               _services.authenticationInitiator->ServiceStatus());
    } catch (...) {
        Failed(ServiceName::Authentication, std::current_exception(), true);
        throw;
    }
    // Made only once authentication has got through, and held as a member so that it lives on
    // after the start-up.
    _userTypeSender = engine::New<startup::UserTypePropertySender>(_services.userTypeProvider);
}

engine::Task<> ServicesInitializer::InitializeLocalizationAsync() {
    auto& handler = *_services.handler;
    handler.ServiceInitializationStarted(ServiceName::Localization);
    try {
        using services::localization::LocalizationStoragesProvider;
        // Takes the settings and the shipped descriptors together from the given factory, or else
        // from the provider's own storages.
        auto [settings, shipped] = _services.localizationAssets
                                       ? _services.localizationAssets()
                                       : std::pair{LocalizationStoragesProvider::SettingsStorage(),
                                                   LocalizationStoragesProvider::DescriptorsStorage()};
        std::optional<services::localization::LocalizationConfig> config;
        // The remote config is read only when the settings enable it; otherwise `config` stays
        // empty and the provider is created without one.
        if (settings->RemoteEnabled)
            config = *GetSettings<services::localization::LocalizationConfig>(*_services.configsProvider,
                                                                              "LocalizationProvider");
        auto provider =
            co_await services::localization::LocalizationStartUp::CreateProviderAsync(settings, shipped, config);
        _services.localizationSystem->Initialize(settings, provider);
        // Registered after Initialize, so code that finds it in the container gets a system that
        // already has its provider.
        foundation::ServiceContainer::Instance().AddService(_services.localizationSystem);
        handler.ServiceInitializationCompleted(ServiceName::Localization, ServiceStatus::Success);
    } catch (...) {
        Failed(ServiceName::Localization, std::current_exception(), true);
        throw;
    }
}

// Reads the tests from the configs, so it has to run after the sources are registered. `tests` is
// a local passed by address and lasts only until the call returns.
void ServicesInitializer::SendSplitTestsAnalytics() {
    auto tests = integrations::SplitTestsConfiguration::GetTests(*_services.configsProvider);
    integrations::SplitTestsAnalytics::SendSplitTestProperties(&tests);
}

engine::Task<> ServicesInitializer::InitializeAssetsSystemAsync() {
    auto& handler = *_services.handler;
    handler.ServiceInitializationStarted(ServiceName::AssetsSystem);
    try {
        auto settings =
            TryGetSettings<services::assets::AssetsSystemSettings>(*_services.configsProvider, "AssetsSystemSettings");
        // Missing settings are passed on as an empty optional, not treated as a failure; only an
        // exception ends the start-up.
        co_await _services.assetsSystemInitiator->InitializeAsync(
            settings ? std::optional<services::assets::AssetsSystemSettings>(*settings) : std::nullopt);
        handler.ServiceInitializationCompleted(ServiceName::AssetsSystem, ServiceStatus::Success);
    } catch (...) {
        Failed(ServiceName::AssetsSystem, std::current_exception(), true);
        throw;
    }
}

// Without settings it logs an error and returns, leaving the volume uninitialized while the
// start-up goes on. The handler is told nothing about audio.
void ServicesInitializer::InitializeAudio() {
    auto settings = _services.audioSettings ? _services.audioSettings() : services::audio::AudioSettings::Load();
    if (!settings) {
        DevLog::LogError(Tag(), "Failed to load AudioSettings from Resources");
        return;
    }
    _services.audioVolume->Initialize(&*settings);
}

void ServicesInitializer::InitializeGallery() {
    // Held as a member because the sender's destructor removes its listener: a local one would
    // stop reporting as soon as this method returned.
    _galleryPermissionSender =
        std::make_unique<gallery::GalleryPermissionSender>(*_services.galleryProvider, *_services.analyticsEvents);
    _galleryPermissionSender->Initialize();
}

// Called from a step that does not go on, so an exception from one of these skips the rest and
// ends the start-up.
void ServicesInitializer::InitializeGamesStructure() {
    _services.gameDownloadingStatus->Initialize();
    _services.videoContentStatus->Initialize();
    _services.gameSelection->Initialize();
}

ServiceStatus ServicesInitializer::InitializeCrossPromo() {
    std::shared_ptr<CrossPromoSettings> settings;
    // Missing settings, a promotion switched off and no service to show it all give Disabled.
    // `settings` is read only after TryGetConfig has succeeded.
    if (!_services.configsProvider->TryGetConfig("CrossPromoSettings", settings) || !settings->IsEnabled ||
        !_services.crossPromo)
        return ServiceStatus::Disabled;
    bool attribution = false;
    // Searches the results reported so far for the AppsFlyer step. If that service is absent its
    // status is Disabled, so `attribution` stays false and the Plain invoker is chosen.
    for (const auto& result : _services.handler->Results())
        if (result.Service == ServiceName::AppsFlyer) attribution = result.Status == ServiceStatus::Success;
    _services.crossPromo->Initialize(
        attribution ? startup::CrossPromoInvoker::Attribution : startup::CrossPromoInvoker::Plain,
        settings->CompanyName, settings->CrossPromoItems);
    return ServiceStatus::Success;
}

void ServicesInitializer::InitializeRewardSystem() {
    auto settings =
        GetSettings<rewards::RewardSettings>(*_services.configsProvider, std::string(rewards::RewardSettings::Key));
    // No flow chosen means no rewards: both the reward system and the available ids are left
    // uninitialized, and the flows are not read.
    if (!settings->FlowId || settings->FlowId->empty()) return;
    auto flows = GetSettings<rewards::RewardFlowSettings>(*_services.configsProvider,
                                                          std::string(rewards::RewardFlowSettings::Key));
    const auto* flow = flows->Find(*settings->FlowId);
    // `flow` is null when the id matches no flow. The reward system is handed the pointer either
    // way, but the available ids need a real flow.
    _services.rewardSystem->Initialize(flow);
    if (flow) _services.availableRewardIds->Initialize(*flow);
}

engine::Task<> ServicesInitializer::InitializePushNotificationsHandlersAsync() {
    auto& handler = *_services.handler;
    handler.ServiceInitializationStarted(ServiceName::PushNotificationsHandlers);
    try {
        if (auto& mediator = _services.notificationMediator) {
            // An empty id means no notification is waiting. Otherwise its logic runs first and
            // tells whether another scene is wanted; the subscription to new notifications
            // follows, so the waiting one is dealt with before them.
            if (!mediator->LastReceivedNotificationId().empty())
                _isAlternativeSceneRequested =
                    co_await mediator->TryUseNotificationLogic(mediator->LastReceivedNotificationData());
            mediator->SubscribeOnNotificationReceived();
        }
        handler.ServiceInitializationCompleted(ServiceName::PushNotificationsHandlers, _services.notificationMediator
                                                                                           ? ServiceStatus::Success
                                                                                           : ServiceStatus::Disabled);
    } catch (...) {
        Failed(ServiceName::PushNotificationsHandlers, std::current_exception(), true);
        throw;
    }
}

engine::Task<> ServicesInitializer::InitializeQuickActionsAsync() {
    auto& handler = *_services.handler;
    handler.ServiceInitializationStarted(ServiceName::QuickActions);
    try {
        if (auto& quickActions = _services.quickActions) {
            // Initialized in any case, even when the launch action below is skipped.
            quickActions->Initialize();
            // A notification that has already asked for another scene wins: the launch action is
            // not performed, so it cannot overwrite the flag.
            if (!_isAlternativeSceneRequested)
                _isAlternativeSceneRequested = co_await quickActions->PerformLaunchActionAsync();
        }
        handler.ServiceInitializationCompleted(
            ServiceName::QuickActions, _services.quickActions ? ServiceStatus::Success : ServiceStatus::Disabled);
    } catch (...) {
        Failed(ServiceName::QuickActions, std::current_exception(), true);
        throw;
    }
}

}  // namespace core::initialization
