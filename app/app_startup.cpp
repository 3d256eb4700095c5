#include "app/app_startup.hpp"
#include "menu/handlers/deep_link_handlers.hpp"
#include "screens/parent_zone/parent_zone_registration.hpp"
#include "screens/parental_gate/parental_gate_registration.hpp"

#include "app/content_downloads.hpp"
#include "app/initialize_scene.hpp"
#include "app/menu_composition.hpp"
#include "core/conditions/ip_data_provider.hpp"
#include "core/development/development.hpp"
#include "core/first_scene/proposal_app_update.hpp"
#include "core/initialization/settings_record.hpp"
#include "core/initialization/statistic_analytics_events.hpp"
#include "core/initiators/attribution_initiator.hpp"
#include "core/initiators/customer_io_initiator.hpp"
#include "core/initiators/logs_reporter.hpp"
#include "core/initiators/notifications_initiator.hpp"
#include "core/initiators/reteno_initiator.hpp"
#include "core/initiators/user_type_provider.hpp"
#include "core/quick_actions/quick_actions_handler.hpp"
#include "core/scene_tools/scene_builders.hpp"
#include "engine/container/container.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene_manager.hpp"
#include "flows/transitions/audio_fader_service.hpp"
#include "flows/transitions/transition_settings.hpp"
#include "flows/transitions/transition_system.hpp"
#include "flows/transitions/transition_templates.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/platform/platform_values.hpp"
#include "integrations/accounts/authentication_persistence_service.hpp"
#include "integrations/accounts/authentication_storage.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/app_update/app_updater.hpp"
#include "integrations/cross_promo/cross_promo.hpp"
#include "integrations/deep_link_controller/deep_link_controller.hpp"
#include "integrations/notifications/notification_mediator.hpp"
#include "integrations/notifications/push_messaging.hpp"
#include "integrations/quick_actions/local_quick_actions.hpp"
#include "integrations/secrets/secret_store.hpp"
#include "menu/entry/information_popup.hpp"
#include "menu/entry/menu_screens.hpp"
#include "menu/entry/menu_templates.hpp"
#include "menu/progress_report/activity_report_template.hpp"
#include "menu/progress_report/report_content.hpp"
#include "services/assets/content_system.hpp"
#include "services/device_data/device_data_factory.hpp"
#include "services/device_data/system_info.hpp"
#include "services/localization/language.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/remote_configs/remote_settings_service.hpp"
#include "services/resources/resources.hpp"
#include "services/web/ip_tools.hpp"
#include "ui/app_update/app_update_invoker.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace app {
namespace {

using services::scenes::SceneKey;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The pack's shipped settings, with the backend's address put in.
std::string ShippedSettings(const std::filesystem::path& pack, const std::string& backend) {
    auto path = pack / "settings.json";
    if (!std::filesystem::exists(path)) return "{}";
    auto text = ReadFile(path);
    for (auto at = text.find(AppStartup::BackendToken); at != std::string::npos;
         at = text.find(AppStartup::BackendToken, at + backend.size()))
        text.replace(at, AppStartup::BackendToken.size(), backend);
    return nlohmann::ordered_json::parse(text).at("settings").dump();
}

// The pack's written texts of every language.
std::shared_ptr<services::localization::DescriptorList> ShippedTexts(const std::filesystem::path& pack) {
    using services::localization::Language;
    std::map<std::string, std::vector<services::localization::LocalizationMember>> members;
    if (std::filesystem::is_directory(pack / "texts"))
        for (const auto& entry : std::filesystem::directory_iterator(pack / "texts")) {
            auto document = nlohmann::json::parse(ReadFile(entry.path()));
            auto code = document.at("language").get<std::string>();
            std::optional<Language> language;
            for (const auto& member : engine::TableOfEnum<Language>().Members()) {
                auto candidate = static_cast<Language>(member.value);
                if (candidate == Language::None) continue;
                auto locale = services::localization::LanguageExtensions::ToLocaleCode(candidate);
                if (locale.substr(0, locale.find('-')) == code.substr(0, code.find('-'))) language = candidate;
            }
            if (!language) continue;
            for (const auto& [key, text] : document.at("texts").items())
                members[key].emplace_back(text.get<std::string>(), *language);
        }
    auto list = std::make_shared<services::localization::DescriptorList>();
    for (auto& [key, texts] : members) list->emplace_back(key, std::move(texts));
    return list;
}

// The transitions that cover scene loads. They are made once the scenes exist (Begin); until then
// a load passes without a cover.
class AppTransitions final : public services::scenes::ITransitionSystem {
public:
    void Use(engine::Ref<services::scenes::ITransitionSystem> system) { _system = std::move(system); }
    engine::Task<> InitializeAsync(std::shared_ptr<services::scenes::ITransition> transition) override {
        return _system ? _system->InitializeAsync(std::move(transition)) : engine::Task<>::Completed();
    }
    engine::Task<> ShowAsync() override { return _system ? _system->ShowAsync() : engine::Task<>::Completed(); }
    engine::Task<> WaitAsync() override { return _system ? _system->WaitAsync() : engine::Task<>::Completed(); }
    engine::Task<> CompleteAsync() override { return _system ? _system->CompleteAsync() : engine::Task<>::Completed(); }

private:
    engine::Ref<services::scenes::ITransitionSystem> _system;
};

// The fader of the transitions lowers and restores the app's own volumes.
class TransitionVolume final : public flows::transitions::IAudioVolume {
public:
    explicit TransitionVolume(services::audio::AudioVolume& volume) : _volume(volume) {}
    float SoundsVolume() const override { return _volume.SoundsVolume(); }
    float MusicVolume() const override { return _volume.MusicVolume(); }
    void FadeSoundsVolume(float volume) override { _volume.FadeSoundsVolume(volume); }
    void FadeMusicVolume(float volume) override { _volume.FadeMusicVolume(volume); }

private:
    services::audio::AudioVolume& _volume;
};

// The platform's analytics and settings services are built into this app.
class BuiltInDependencies final : public core::startup::IDependencyChecker {
public:
    engine::Task<core::startup::DependencyStatus> InitializeAsync() override {
        return engine::Task<core::startup::DependencyStatus>::FromResult(core::startup::DependencyStatus::Available);
    }
};

engine::Task<core::conditions::IpData> LookUpAddress() {
    auto data = co_await services::web::IpTools::GetIpDataAsync();
    co_return core::conditions::IpData{data.CountryCode(), data.Timezone()};
}

class IpLookup final : public core::conditions::IIpLookup {
public:
    engine::Task<core::conditions::IpData> GetIpDataAsync() override { return LookUpAddress(); }
};

// The start-up's view of the notification hub and the mediator over the registered handlers.
class StartupNotificationMediator final : public core::startup::INotificationMediator {
public:
    explicit StartupNotificationMediator(std::shared_ptr<integrations::NotificationMediator> mediator)
        : _mediator(std::move(mediator)) {}
    std::string LastReceivedNotificationId() override {
        return integrations::NotificationSystem::LastReceivedNotificationId();
    }
    core::startup::StartupJson LastReceivedNotificationData() override {
        return integrations::NotificationSystem::LastReceivedNotificationData();
    }
    engine::Task<bool> TryUseNotificationLogic(core::startup::StartupJson data) override {
        return _mediator->TryUseNotificationLogic(std::move(data));
    }
    void SubscribeOnNotificationReceived() override { _mediator->SubscribeOnNotificationReceived(); }

private:
    std::shared_ptr<integrations::NotificationMediator> _mediator;
};

// The deep-link step: the controller is built over the shipped table when the step runs, and is
// found by the menu in the service container.
class DeepLinksStartup final : public core::startup::IStartupInitializable {
public:
    explicit DeepLinksStartup(std::shared_ptr<integrations::IAppsFlyerEndpoints> endpoints)
        : _endpoints(std::move(endpoints)) {}
    void Initialize() override {
        menu::handlers::RegisterDeepLinkHandlers();
        _controller = std::make_shared<integrations::DeepLinkController>(
            std::make_shared<integrations::DeepLinkListenerFactory>(),
            std::make_shared<integrations::DeepLinkHandlerFactory>(), _endpoints,
            std::make_shared<integrations::DeepLinkDataProvider>());
        foundation::ServiceContainer::Instance().AddService<integrations::IDeepLinkController>(_controller);
        menu::handlers::ConnectDeepLinkControllerToMenu(_controller);
        _controller->Initialize();
    }

private:
    std::shared_ptr<integrations::IAppsFlyerEndpoints> _endpoints;
    std::shared_ptr<integrations::DeepLinkController> _controller;
};

// The cross-promotion step: the controller gets the invoker the start-up chose, and the parents'
// area finds it in the service container.
class StartupCrossPromo final : public core::startup::ICrossPromoController {
public:
    explicit StartupCrossPromo(std::shared_ptr<integrations::IAppsFlyerBridge> bridge) : _bridge(std::move(bridge)) {}
    // The promoted apps, none until the start-up's step ran with cross-promotion on.
    std::shared_ptr<integrations::ICrossPromoController> Controller() const { return _controller; }
    void Initialize(core::startup::CrossPromoInvoker invoker, const std::string& companyName,
                    const core::startup::StartupJson& items) override {
        std::shared_ptr<integrations::ICrossPromoInvoker> chosen;
        if (invoker == core::startup::CrossPromoInvoker::Attribution)
            chosen = std::make_shared<integrations::AppsFlyerCrossPromoInvoker>(companyName, _bridge);
        else
            chosen = std::make_shared<integrations::CrossPromoInvoker>();
        _controller->Initialize(chosen, items.get<std::vector<integrations::CrossPromoItem>>());
        foundation::ServiceContainer::Instance().AddService<integrations::ICrossPromoController>(_controller);
    }

private:
    std::shared_ptr<integrations::IAppsFlyerBridge> _bridge;
    std::shared_ptr<integrations::CrossPromoController> _controller =
        std::make_shared<integrations::CrossPromoController>();
};

// The quick-actions step: the handler gets the menu's screen-opening behaviour and follows the
// app's language.
class StartupQuickActions final : public core::startup::IQuickActionsHandler {
public:
    StartupQuickActions(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                        std::shared_ptr<services::localization::ILocalizationSystem> localization,
                        MenuComposition& menu, services::scenes::ISceneSystem& scenes)
        : _localization(localization),
          _handler(engine::New<core::quick_actions::QuickActionsHandler>(std::move(configs), localization)),
          _menu(menu),
          _scenes(scenes) {}
    ~StartupQuickActions() override { _handler->Dispose(); }
    void Initialize() override {
        _updates = std::make_shared<core::quick_actions::LocalizationUpdateBehaviour>(_localization);
        core::quick_actions::ActionBehaviours actions{_menu.ScreenOpening(_scenes)};
        core::quick_actions::UpdateBehaviours updates{_updates};
        _handler->Initialize(&actions, &updates);
    }
    engine::Task<bool> PerformLaunchActionAsync() override { return _handler->PerformLaunchActionAsync(); }

private:
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    engine::Ref<core::quick_actions::QuickActionsHandler> _handler;
    std::shared_ptr<core::quick_actions::LocalizationUpdateBehaviour> _updates;
    MenuComposition& _menu;
    services::scenes::ISceneSystem& _scenes;
};

// The first scene's update offer: the platform's updater behind the proposal the UI draws in the
// system's dialog. Only iOS has a store check; elsewhere the null updater never finds an update.
class AppUpdateOffer final : public core::first_scene::IAppUpdateInvoker {
public:
    AppUpdateOffer(engine::Ref<integrations::IAppUpdater> updater,
                   std::shared_ptr<services::localization::ILocalizationSystem> localization)
        : _invoker(engine::New<ui::app_update::AppUpdateInvoker>(std::move(updater), std::move(localization))) {}
    engine::Task<bool> InvokeAsync(nlohmann::ordered_json settings) override {
        return _invoker->InvokeAsync(ui::app_update::AppUpdateSettings::FromJson(settings.dump()));
    }

private:
    engine::Ref<ui::app_update::AppUpdateInvoker> _invoker;
};

std::unique_ptr<services::scenes::ScenesStorage> BuiltInScenes() {
    auto storage = std::make_unique<services::scenes::ScenesStorage>();
    // The first scene, the menu and every scene a module registered (the built games').
    auto keys = core::scene_tools::SceneBuilders::Keys();
    for (auto key : {SceneKey::InitializeScene, SceneKey::MenuScene})
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    for (auto key : keys) {
        auto name = engine::EnumName(key);
        storage->ScenesOptions.push_back(std::make_shared<services::scenes::BaseSceneData>(
            name, true,
            services::scenes::SceneSettingList{std::make_shared<services::scenes::SceneLoadWrapperSetting>(
                std::make_shared<services::scenes::SceneLoadWrapper>(name))}));
    }
    return storage;
}

}  // namespace

struct AppStartup::Parts {
    AppOptions options;
    std::filesystem::path pack;
    std::string backend;
    engine::Ref<engine::FontLibrary> fonts;
    bool batchMode = false;
    engine::Ref<engine::Container> container = engine::New<engine::Container>("Project");
    engine::Ref<engine::SignalBus> bus;
    std::shared_ptr<services::remote_configs::ConfigsProvider> configs =
        std::make_shared<services::remote_configs::ConfigsProvider>();
    engine::Ref<services::web::PeriodicConnectionChecker> connection;
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    std::shared_ptr<services::localization::LocalizationSystem> localization =
        std::make_shared<services::localization::LocalizationSystem>();
    services::audio::AudioVolume audioVolume;
    std::unique_ptr<integrations::FileSecretStore> secrets;
    std::unique_ptr<integrations::PrefsAuthenticationStorage> accountStorage;
    std::unique_ptr<integrations::AuthenticationPersistenceService> accountPersistence;
    IpLookup ipLookup;
    engine::Ref<core::conditions::IpDataProvider> ipData;
    core::initialization::StatisticAnalyticsEvents analyticsEvents;
    core::startup::ServicesInitializationHandler* handler = nullptr;
    engine::Ref<core::initialization::ServicesInitializer> initializer;
    engine::Ref<services::scenes::SceneSystem> sceneSystem;
    engine::Ref<AppTransitions> transitions = engine::New<AppTransitions>();
    engine::Ref<engine::Container> transitionsParent = engine::New<engine::Container>("Transitions");
    std::shared_ptr<flows::transitions::TransitionTemplates> transitionTemplates;
    engine::Ref<flows::transitions::TransitionSystem> transitionSystem;
    engine::Ref<engine::ContentPack> content;
    std::unique_ptr<MenuComposition> menu;
    std::shared_ptr<core::startup::IQuickActionsHandler> quickActions;
    std::shared_ptr<AppUpdateOffer> updateOffer;
};

AppStartup::AppStartup(const AppOptions& options, engine::ContentPack& content, engine::Ref<engine::FontLibrary> fonts,
                       std::filesystem::path dataFolder, bool batchMode)
    : _parts(std::make_unique<Parts>()) {
    Parts& p = *_parts;
    p.options = options;
    p.pack = content.Folder();
    p.fonts = std::move(fonts);
    p.batchMode = batchMode;
    p.content = engine::Ref<engine::ContentPack>(&content);
    p.backend = options.backendUrl ? *options.backendUrl : std::string(OfflineAddress);
    while (!p.backend.empty() && p.backend.back() == '/') p.backend.pop_back();
    services::Resources::SetRoot(p.pack / "resources");
    // The platform the app stands in for: the device data, resource folders and platform values
    // follow it.
    bool ios = options.platform == Platform::IOS;
    foundation::PlatformMappingUtils::SetCurrent(ios ? foundation::RuntimePlatform::IPhonePlayer
                                                     : foundation::RuntimePlatform::Android);
    services::device_data::SystemInfo::SetPlatform(ios ? services::device_data::RuntimePlatform::IPhonePlayer
                                                       : services::device_data::RuntimePlatform::Android);

    // The backend's address reaches every service that talks to it.
    services::web::PeriodicConnectionChecker::SetBasePingUrl(p.backend + "/ping");
    services::web::IpTools::SetService(p.backend, "pello-local-lookup");
    p.connection = engine::New<services::web::PeriodicConnectionChecker>();
    p.deviceData = services::device_data::DeviceDataFactory::GetDeviceData();

    p.bus = engine::SignalBus::Install(*p.container);
    p.bus->DeclareSignal<core::startup::ServiceResult>();
    p.bus->DeclareSignal<core::startup::ServicesResult>();
    auto handler = engine::New<core::startup::ServicesInitializationHandler>();
    handler->Construct(p.bus, p.connection);
    p.handler = handler.Raw();

    p.sceneSystem = engine::New<services::scenes::SceneSystem>(
        std::make_shared<services::scenes::SceneStorageProvider>([] { return BuiltInScenes(); }), p.transitions);

    p.secrets = integrations::FileSecretStore::OpenOrStartAfresh(dataFolder / "secrets");
    p.accountStorage = std::make_unique<integrations::PrefsAuthenticationStorage>(*p.secrets);
    p.accountPersistence = std::make_unique<integrations::AuthenticationPersistenceService>(*p.accountStorage);
    auto errorParser = std::make_shared<integrations::CustomResponseErrorParser>();
    auto authentication =
        engine::New<integrations::AuthenticationService>(p.connection, *p.accountPersistence, p.deviceData);
    p.ipData = engine::New<core::conditions::IpDataProvider>(p.ipLookup);

    core::initialization::StartupServices s;
    s.handler = handler;
    s.configsProvider = p.configs;
    s.connectionChecker = p.connection;
    s.deviceData = p.deviceData;
    s.sceneSystem = p.sceneSystem;
    s.localizationSystem = p.localization;
    s.audioVolume = &p.audioVolume;
    s.dependencyChecker = std::make_shared<BuiltInDependencies>();
    std::string shipped = ShippedSettings(p.pack, p.backend);
    bool online = options.backendUrl.has_value();
    std::string backend = p.backend;
    s.remoteSource = [shipped, online, backend] {
        auto defaults = std::make_shared<services::remote_configs::DefaultConfigsSource>(
            services::remote_configs::DefaultConfigsSource::ParseObject(shipped), "Default");
        auto service = engine::New<services::remote_configs::RemoteSettingsService>(
            std::make_shared<const services::web::Endpoint>(backend + "/remote-settings"));
        auto bridge = engine::New<services::remote_configs::FirebaseRemoteConfigsLoadingBridgeSDK>(
            service, std::chrono::seconds(0), std::chrono::seconds(5));
        return std::make_shared<services::remote_configs::FirebaseRemoteConfigsSource>(defaults, bridge, online);
    };
    auto pack = p.pack;
    auto configs = p.configs;
    s.localizationAssets = [pack, configs] {
        auto settings =
            configs
                ->GetConfig<core::initialization::SettingsRecord<services::localization::LocalizationSettingsStorage>>(
                    "LocalizationSettings");
        return std::pair{std::make_shared<const services::localization::LocalizationSettingsStorage>(settings->value),
                         ShippedTexts(pack)};
    };
    s.audioSettings = [configs]() -> std::optional<services::audio::AudioSettings> {
        auto settings = core::initialization::TryGetSettings<services::audio::AudioSettings>(*configs, "AudioSettings");
        if (!settings) return std::nullopt;
        return *settings;
    };
    s.authenticationInitiator = engine::New<core::initiators::AuthenticationInitiator>(
        p.connection, errorParser, authentication, engine::New<integrations::ResetPasswordService>(),
        engine::New<integrations::ResetPasswordTokenValidator>(), engine::New<integrations::AccountDeletionService>(),
        p.configs, p.deviceData);
    auto downloads = engine::New<services::assets::ContentSystem>(p.pack, dataFolder / "downloads",
                                                                  online ? p.backend + "/content" : "");
    // A game whose group was left out of the pack becomes playable once the group is downloaded.
    downloads->SetGroupCacheHooks(PackGroupHooks(content));
    s.assetsSystemInitiator = engine::New<core::initiators::AssetsSystemInitiator>(p.connection, downloads);
    s.analyticsEvents = &p.analyticsEvents;
    // Attribution, its deep-link listeners and the deep-link handlers of the higher layers.
    auto attributionBridge = std::make_shared<integrations::AppsFlyerBridge>();
    auto attribution = std::make_shared<integrations::AppsFlyerEndpoints>(attributionBridge, p.deviceData);
    s.attribution =
        std::make_shared<core::initiators::AppsFlyerAnalyticsInitiators>(attributionBridge, attribution, p.configs);
    s.deepLinks = std::make_shared<DeepLinksStartup>(attribution);
    auto crossPromo = std::make_shared<StartupCrossPromo>(attributionBridge);
    s.crossPromo = crossPromo;
    s.crashReporting = std::make_shared<core::initiators::ApplicationLogsReporterCrashlytics>(
        core::initiators::ApplicationLogsReporterCrashlytics::Sources{
            .connectionChecker = p.connection,
            .authenticationService = authentication,
            .exceptionAnalytics = std::make_shared<integrations::CrashlyticsExceptionAnalytics>(),
            .localizationSystem = p.localization,
            .audioVolume = &p.audioVolume,
            .deviceData = p.deviceData});
    s.reteno = std::make_shared<core::initiators::RetenoInitiator>(
        std::make_shared<integrations::RetenoPelloDecorator>(*authentication), p.deviceData, p.configs);
    s.customerIO = std::make_shared<core::initiators::CustomerIOInitiator>(p.deviceData, p.configs, p.connection);
    s.userTypeProvider = std::make_shared<core::initiators::UserTypeProvider>(authentication);
    // Push: the Android permission helper (no push elsewhere yet), the local push service's provider.
    std::shared_ptr<integrations::INotificationsPermissionProvider> permission;
    if (options.platform == Platform::Android)
        permission = std::make_shared<integrations::AndroidNotificationsPermissionProvider>();
    else
        permission = std::make_shared<integrations::NullNotificationsProvider>();
    if (options.push)
        integrations::LocalPushMessaging::SetLaunchMessage(integrations::PushMessage::FromJson(*options.push));
    s.notifications = std::make_shared<core::initiators::NotificationsInitiator>(
        p.configs, permission, std::make_shared<integrations::NotificationTokenTransporter>(p.deviceData),
        std::vector<std::shared_ptr<integrations::INotificationsProvider>>{
            std::make_shared<integrations::BaseFirebaseNotificationsProvider>()});
    p.menu = std::make_unique<MenuComposition>(p.configs, p.localization, p.connection);
    p.menu->SetAuthentication(authentication);
    p.menu->RegisterNotificationHandlers(p.sceneSystem);
    if (auto handlers = integrations::NotificationHandlers::Create(); !handlers.empty())
        s.notificationMediator =
            std::make_shared<StartupNotificationMediator>(std::make_shared<integrations::NotificationMediator>(
                std::move(handlers), std::make_shared<integrations::PushNotificationAnalytics>()));
    s.ipDataProvider = p.ipData.Raw();
    s.policies = engine::New<core::initialization::PoliciesProviderMediator>(p.configs);
    p.menu->RegisterFlows(p.fonts, content);
    screens::parental_gate::RegisterParentalGate(p.fonts, p.localization);
    menu::entry::RegisterInformationPopup(p.fonts, p.localization, p.connection);
    screens::parent_zone::RegisterParentZone({p.configs, p.localization, crossPromo->Controller()});
    s.gameSelection = p.menu->GameSelection();
    s.gameDownloadingStatus = p.menu->Downloads();
    if (options.quickAction) integrations::LocalQuickActionsPlatform::SetLaunchAction(*options.quickAction);
    p.quickActions = std::make_shared<StartupQuickActions>(p.configs, p.localization, *p.menu, *p.sceneSystem);
    s.quickActions = p.quickActions;
    s.runsInEditor = false;
    // The store's lookup and pages are the loopback backend's, as every outside service here.
    engine::Ref<integrations::IAppUpdater> updater = engine::New<integrations::NullAppUpdater>();
    if (ios) {
        auto appId = integrations::AppIdStorage::Load();
        if (!appId) throw std::runtime_error("AppIdStorage not found");
        auto authority = p.backend.substr(p.backend.find("://") + 3);
        updater =
            engine::New<integrations::IOSAppUpdater>(p.backend, authority, appId->AppId, p.deviceData->PackageName());
    }
    p.updateOffer = std::make_shared<AppUpdateOffer>(updater, p.localization);
    p.initializer = engine::New<core::initialization::ServicesInitializer>(std::move(s));
}

AppStartup::~AppStartup() {
    // The process-wide services go back to their first state, so that a later app starts anew.
    _parts->transitions->Use(nullptr);
    if (_parts->transitionSystem) _parts->transitionSystem->Dispose();
    _parts->initializer.Reset();
    _parts->quickActions.reset();
    integrations::QuickActions::Reset();
    integrations::LocalQuickActionsPlatform::Reset();
    services::assets::AssetsSystem::Reset();
    integrations::Statistic::Reset();
    integrations::NotificationSystem::Reset();
    menu::entry::MenuScreens::Reset();
    integrations::NotificationHandlers::Reset();
    menu::entry::MenuTemplates::Reset();
    integrations::LocalPushMessaging::Reset();
    foundation::ServiceContainer::SetInstance(nullptr);
    services::web::IpTools::Reset();
    services::web::PeriodicConnectionChecker::SetBasePingUrl("");
    services::web::NetworkReachability::Reset();
    services::Resources::Reset();
    services::device_data::SystemInfo::Reset();
    services::device_data::DeviceDataFactory::Reset();
    foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::Android);
    core::development::Development::Reset();
}

const core::startup::ServicesInitializationHandler& AppStartup::Handler() const { return *_parts->handler; }
services::remote_configs::IConfigsProvider& AppStartup::Configs() { return *_parts->configs; }
engine::Ref<services::scenes::SceneSystem> AppStartup::SceneSystem() const { return _parts->sceneSystem; }
std::shared_ptr<services::device_data::IDeviceData> AppStartup::DeviceData() const { return _parts->deviceData; }
std::shared_ptr<services::localization::ILocalizationSystem> AppStartup::Localization() const {
    return _parts->localization;
}
services::audio::AudioVolume& AppStartup::AudioVolume() { return _parts->audioVolume; }
engine::Ref<core::initialization::ServicesInitializer> AppStartup::Initializer() const { return _parts->initializer; }
MenuComposition& AppStartup::Menu() { return *_parts->menu; }

void AppStartup::ComposeMenu(ContentScenes& content, engine::SceneManager& scenes) {
    Parts& p = *_parts;
    auto volume = std::make_shared<TransitionVolume>(p.audioVolume);
    p.transitionsParent->Bind<std::shared_ptr<flows::transitions::IAudioVolume>>().FromInstance(
        std::shared_ptr<flows::transitions::IAudioVolume>(volume));
    flows::transitions::TransitionArt art;
    art.fonts = p.fonts;
    art.content = p.content;
    art.localization = p.localization;
    art.screen = {p.options.width, p.options.height};
    p.transitionTemplates =
        std::make_shared<flows::transitions::TransitionTemplates>(scenes, art, p.transitionsParent.Raw());
    // The activity report reads the games' progress as it is when the report is made.
    auto pack = p.content;
    p.transitionsParent->Bind<std::shared_ptr<core::activity_report::IActivityReportProvider>>().FromMethod(
        [pack](engine::Container&) { return menu::progress_report::MakeActivityReportProvider(pack); });
    p.transitionsParent->Bind<std::shared_ptr<services::localization::ILocalizationSystem>>().FromInstance(
        std::shared_ptr<services::localization::ILocalizationSystem>(p.localization));
    p.transitionsParent->Bind<std::shared_ptr<menu::MenuStorage>>().FromInstance(p.menu->Storage());
    p.transitionsParent->Bind<std::shared_ptr<services::remote_configs::IConfigsProvider>>().FromInstance(
        std::shared_ptr<services::remote_configs::IConfigsProvider>(p.configs));
    auto* transitionsParent = p.transitionsParent.Raw();
    p.transitionTemplates->Add(menu::progress_report::ActivityReportTemplate,
                               [art, transitionsParent](engine::Scene& scene) -> engine::SceneObject& {
                                   return menu::progress_report::BuildActivityReport(scene, art, transitionsParent);
                               });
    p.transitionSystem =
        engine::New<flows::transitions::TransitionSystem>(p.configs, p.menu->Conditions(), p.transitionTemplates);
    p.transitions->Use(p.transitionSystem);
    MenuComposition* menu = p.menu.get();
    core::scene_tools::SceneBuilders::Register(
        SceneKey::MenuScene, [menu, &content](engine::Scene& scene) { menu->BuildScene(scene, content); });
}

void AppStartup::Begin(engine::SceneManager& scenes) {
    Parts& p = *_parts;
    InitializeSceneParts parts{p.initializer, p.bus,  p.sceneSystem, p.configs,    &p.audioVolume,
                               p.fonts,       p.pack, p.batchMode,   p.updateOffer};
    core::scene_tools::SceneBuilders::Register(SceneKey::InitializeScene,
                                               [parts](engine::Scene& scene) { BuildInitializeScene(scene, parts); });
    scenes.LoadScene(engine::EnumName(SceneKey::InitializeScene));
}

}  // namespace app
