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
#include "core/project/project_bindings.hpp"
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
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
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

// What the app hands its installer: its options, pack, data folder and backend, and the pieces made
// before the container (the fonts, the transitions that cover scene loads).
struct ProjectInputs {
    AppOptions options;
    std::filesystem::path pack;
    std::filesystem::path dataFolder;
    std::string backend;
    engine::ContentPack* content = nullptr;
    engine::Ref<engine::FontLibrary> fonts;
    engine::Ref<AppTransitions> transitions;
};

class InputsInstaller final : public engine::Installer {
public:
    explicit InputsInstaller(std::shared_ptr<const ProjectInputs> inputs) : _inputs(std::move(inputs)) {}
    void InstallBindings(engine::Container& container) override {
        container.Bind<std::shared_ptr<const ProjectInputs>>().FromInstance(_inputs);
    }

private:
    std::shared_ptr<const ProjectInputs> _inputs;
};

template <class T>
using Shared = std::shared_ptr<T>;

// Resolves a service held by shared pointer.
template <class T>
Shared<T> Get(engine::Container& c) {
    return c.Resolve<Shared<T>>();
}

// Binds a service held by shared pointer, made on first use by `make`.
template <class T, class F>
void BindShared(engine::Container& c, F make, bool onlyIfUnbound = false) {
    auto builder = onlyIfUnbound ? c.BindIfAbsent<Shared<T>>() : c.Bind<Shared<T>>();
    builder.FromMethod([make = std::move(make)](engine::Container& owner) -> Shared<T> { return make(owner); })
        .AsSingle();
}

const ProjectInputs& Inputs(engine::Container& c) { return *Get<const ProjectInputs>(c); }

void InstallSignals(engine::Container& c) {
    auto bus = engine::SignalBus::Install(c);
    bus->DeclareSignal<core::startup::ServiceResult>();
    bus->DeclareSignal<core::startup::ServicesResult>();
}

void InstallDeviceData(engine::Container& c) {
    BindShared<services::device_data::IDeviceData>(
        c, [](engine::Container&) { return services::device_data::DeviceDataFactory::GetDeviceData(); });
}

void InstallConnectionChecker(engine::Container& c) {
    c.BindIfAbsent<services::web::IConnectionChecker>()
        .FromMethod([](engine::Container&) { return engine::New<services::web::PeriodicConnectionChecker>(); })
        .AsSingle();
}

void InstallServicesHandler(engine::Container& c) {
    c.Bind<core::startup::ServicesInitializationHandler>()
        .FromMethod([](engine::Container& owner) {
            auto handler = engine::New<core::startup::ServicesInitializationHandler>();
            handler->Construct(owner.Resolve<engine::SignalBus>(), owner.Resolve<services::web::IConnectionChecker>());
            return handler;
        })
        .AsSingle();
}

void InstallAppQuitCancellationToken(engine::Container& c) {
    c.Bind<engine::CancellationToken>().FromInstance(foundation::ApplicationQuitCancellationToken::Token());
}

void InstallSceneSystem(engine::Container& c) {
    BindShared<services::scenes::ISceneStorageProvider>(c, [](engine::Container&) {
        return std::make_shared<services::scenes::SceneStorageProvider>([] { return BuiltInScenes(); });
    });
    c.Bind<services::scenes::ISceneSystem, services::scenes::SceneSystem>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<services::scenes::SceneSystem>(Get<services::scenes::ISceneStorageProvider>(owner),
                                                              Inputs(owner).transitions);
        })
        .AsSingle();
}

void InstallExceptionsAnalytics(engine::Container& c) {
    BindShared<integrations::IExceptionAnalytics>(
        c, [](engine::Container&) { return std::make_shared<integrations::CrashlyticsExceptionAnalytics>(); });
    BindShared<core::initiators::ApplicationLogsReporterCrashlytics>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::ApplicationLogsReporterCrashlytics>(
            core::initiators::ApplicationLogsReporterCrashlytics::Sources{
                .connectionChecker = owner.Resolve<services::web::IConnectionChecker>(),
                .authenticationService = owner.Resolve<integrations::AuthenticationService>(),
                .exceptionAnalytics = Get<integrations::IExceptionAnalytics>(owner),
                .localizationSystem = Get<services::localization::ILocalizationSystem>(owner),
                .audioVolume = Get<services::audio::AudioVolume>(owner).get(),
                .deviceData = Get<services::device_data::IDeviceData>(owner)});
    });
}

void InstallAudio(engine::Container& c) {
    BindShared<services::audio::AudioVolume>(
        c, [](engine::Container&) { return std::make_shared<services::audio::AudioVolume>(); });
}

void InstallConfigsProvider(engine::Container& c) {
    BindShared<services::remote_configs::IConfigsProvider>(
        c, [](engine::Container&) { return std::make_shared<services::remote_configs::ConfigsProvider>(); }, true);
}

void InstallAnalytics(engine::Container& c) {
    BindShared<integrations::AppsFlyerBridge>(
        c, [](engine::Container&) { return std::make_shared<integrations::AppsFlyerBridge>(); });
    BindShared<integrations::AppsFlyerEndpoints>(c, [](engine::Container& owner) {
        return std::make_shared<integrations::AppsFlyerEndpoints>(Get<integrations::AppsFlyerBridge>(owner),
                                                                  Get<services::device_data::IDeviceData>(owner));
    });
    BindShared<core::initiators::AppsFlyerAnalyticsInitiators>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::AppsFlyerAnalyticsInitiators>(
            Get<integrations::AppsFlyerBridge>(owner), Get<integrations::AppsFlyerEndpoints>(owner),
            Get<services::remote_configs::IConfigsProvider>(owner));
    });
    BindShared<core::initialization::StatisticAnalyticsEvents>(
        c, [](engine::Container&) { return std::make_shared<core::initialization::StatisticAnalyticsEvents>(); });
}

void InstallLocalization(engine::Container& c) {
    BindShared<services::localization::LocalizationSystem>(
        c, [](engine::Container&) { return std::make_shared<services::localization::LocalizationSystem>(); });
    BindShared<services::localization::ILocalizationSystem>(
        c, [](engine::Container& owner) { return Get<services::localization::LocalizationSystem>(owner); });
}

void InstallAuthentication(engine::Container& c) {
    BindShared<integrations::CustomResponseErrorParser>(
        c, [](engine::Container&) { return std::make_shared<integrations::CustomResponseErrorParser>(); });
    // The account's values live in the secret store only.
    BindShared<integrations::FileSecretStore>(c, [](engine::Container& owner) {
        return Shared<integrations::FileSecretStore>(
            integrations::FileSecretStore::OpenOrStartAfresh(Inputs(owner).dataFolder / "secrets"));
    });
    BindShared<integrations::PrefsAuthenticationStorage>(c, [](engine::Container& owner) {
        auto secrets = Get<integrations::FileSecretStore>(owner);
        // The storage keeps the store by reference: the pointer keeps it alive as long.
        return Shared<integrations::PrefsAuthenticationStorage>(
            new integrations::PrefsAuthenticationStorage(*secrets),
            [secrets](integrations::PrefsAuthenticationStorage* storage) { delete storage; });
    });
    BindShared<integrations::AuthenticationPersistenceService>(c, [](engine::Container& owner) {
        auto storage = Get<integrations::PrefsAuthenticationStorage>(owner);
        return Shared<integrations::AuthenticationPersistenceService>(
            new integrations::AuthenticationPersistenceService(*storage),
            [storage](integrations::AuthenticationPersistenceService* service) { delete service; });
    });
    c.Bind<integrations::IAuthenticationService, integrations::AuthenticationService>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<integrations::AuthenticationService>(
                owner.Resolve<services::web::IConnectionChecker>(),
                *Get<integrations::AuthenticationPersistenceService>(owner),
                Get<services::device_data::IDeviceData>(owner));
        })
        .AsSingle();
    c.Bind<core::initiators::AuthenticationInitiator>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<core::initiators::AuthenticationInitiator>(
                owner.Resolve<services::web::IConnectionChecker>(), Get<integrations::CustomResponseErrorParser>(owner),
                owner.Resolve<integrations::AuthenticationService>(), engine::New<integrations::ResetPasswordService>(),
                engine::New<integrations::ResetPasswordTokenValidator>(),
                engine::New<integrations::AccountDeletionService>(),
                Get<services::remote_configs::IConfigsProvider>(owner), Get<services::device_data::IDeviceData>(owner));
        })
        .AsSingle();
    BindShared<core::initiators::UserTypeProvider>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::UserTypeProvider>(
            owner.Resolve<integrations::AuthenticationService>());
    });
}

void InstallNotifications(engine::Container& c) {
    BindShared<core::initiators::NotificationsInitiator>(c, [](engine::Container& owner) {
        // The Android permission helper (no push elsewhere yet), the local push service's provider.
        std::shared_ptr<integrations::INotificationsPermissionProvider> permission;
        if (Inputs(owner).options.platform == Platform::Android)
            permission = std::make_shared<integrations::AndroidNotificationsPermissionProvider>();
        else
            permission = std::make_shared<integrations::NullNotificationsProvider>();
        auto deviceData = Get<services::device_data::IDeviceData>(owner);
        return std::make_shared<core::initiators::NotificationsInitiator>(
            Get<services::remote_configs::IConfigsProvider>(owner), permission,
            std::make_shared<integrations::NotificationTokenTransporter>(deviceData),
            std::vector<std::shared_ptr<integrations::INotificationsProvider>>{
                std::make_shared<integrations::BaseFirebaseNotificationsProvider>()});
    });
}

void InstallPolicies(engine::Container& c) {
    c.Bind<core::initialization::PoliciesProviderMediator>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<core::initialization::PoliciesProviderMediator>(
                Get<services::remote_configs::IConfigsProvider>(owner));
        })
        .AsSingle();
}

void InstallAppUpdate(engine::Container& c) {
    // Only iOS has a store check, at the loopback backend as every outside service here; elsewhere
    // the null updater never finds an update.
    c.Bind<integrations::IAppUpdater>()
        .FromMethod([](engine::Container& owner) -> engine::Ref<integrations::IAppUpdater> {
            const ProjectInputs& inputs = Inputs(owner);
            if (inputs.options.platform != Platform::IOS) return engine::New<integrations::NullAppUpdater>();
            auto appId = integrations::AppIdStorage::Load();
            if (!appId) throw std::runtime_error("AppIdStorage not found");
            auto authority = inputs.backend.substr(inputs.backend.find("://") + 3);
            return engine::New<integrations::IOSAppUpdater>(
                inputs.backend, authority, appId->AppId, Get<services::device_data::IDeviceData>(owner)->PackageName());
        })
        .AsSingle();
    BindShared<core::first_scene::IAppUpdateInvoker>(c, [](engine::Container& owner) {
        return std::make_shared<AppUpdateOffer>(owner.Resolve<integrations::IAppUpdater>(),
                                                Get<services::localization::ILocalizationSystem>(owner));
    });
}

void InstallConditions(engine::Container& c) {
    BindShared<IpLookup>(c, [](engine::Container&) { return std::make_shared<IpLookup>(); });
    c.BindIfAbsent<core::conditions::IpDataProvider>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<core::conditions::IpDataProvider>(*Get<IpLookup>(owner));
        })
        .AsSingle();
}

void InstallGamesStructure(engine::Container& c) {
    // The menu's composition: game selection, the games' downloads, conditions and flows.
    BindShared<MenuComposition>(c, [](engine::Container& owner) {
        auto menu = std::make_shared<MenuComposition>(Get<services::remote_configs::IConfigsProvider>(owner),
                                                      Get<services::localization::LocalizationSystem>(owner),
                                                      owner.Resolve<services::web::IConnectionChecker>());
        menu->SetAuthentication(owner.Resolve<integrations::AuthenticationService>());
        menu->RegisterNotificationHandlers(owner.Resolve<services::scenes::ISceneSystem>());
        return menu;
    });
}

void InstallPushNotificationsHandlers(engine::Container& c) {
    BindShared<core::startup::INotificationMediator>(
        c, [](engine::Container& owner) -> Shared<core::startup::INotificationMediator> {
            Get<MenuComposition>(owner);  // the menu registers its handlers first
            auto handlers = integrations::NotificationHandlers::Create();
            if (handlers.empty()) return nullptr;
            return std::make_shared<StartupNotificationMediator>(std::make_shared<integrations::NotificationMediator>(
                std::move(handlers), std::make_shared<integrations::PushNotificationAnalytics>()));
        });
}

void InstallAssetsSystem(engine::Container& c) {
    c.Bind<core::initiators::AssetsSystemInitiator>()
        .FromMethod([](engine::Container& owner) {
            const ProjectInputs& inputs = Inputs(owner);
            bool online = inputs.options.backendUrl.has_value();
            auto downloads = engine::New<services::assets::ContentSystem>(inputs.pack, inputs.dataFolder / "downloads",
                                                                          online ? inputs.backend + "/content" : "");
            // A game whose group was left out of the pack becomes playable once the group is downloaded.
            downloads->SetGroupCacheHooks(PackGroupHooks(*inputs.content));
            return engine::New<core::initiators::AssetsSystemInitiator>(
                owner.Resolve<services::web::IConnectionChecker>(), downloads);
        })
        .AsSingle();
}

void InstallCrossPromo(engine::Container& c) {
    BindShared<StartupCrossPromo>(c, [](engine::Container& owner) {
        return std::make_shared<StartupCrossPromo>(Get<integrations::AppsFlyerBridge>(owner));
    });
    BindShared<core::startup::ICrossPromoController>(
        c, [](engine::Container& owner) { return Get<StartupCrossPromo>(owner); });
}

void InstallDeeplinkController(engine::Container& c) {
    BindShared<core::startup::IStartupInitializable>(c, [](engine::Container& owner) {
        return std::make_shared<DeepLinksStartup>(Get<integrations::AppsFlyerEndpoints>(owner));
    });
}

void InstallQuickActions(engine::Container& c) {
    BindShared<core::startup::IQuickActionsHandler>(c, [](engine::Container& owner) {
        return std::make_shared<StartupQuickActions>(Get<services::remote_configs::IConfigsProvider>(owner),
                                                     Get<services::localization::ILocalizationSystem>(owner),
                                                     *Get<MenuComposition>(owner),
                                                     *owner.Resolve<services::scenes::ISceneSystem>());
    });
}

void InstallReteno(engine::Container& c) {
    BindShared<core::initiators::RetenoInitiator>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::RetenoInitiator>(
            std::make_shared<integrations::RetenoPelloDecorator>(*owner.Resolve<integrations::AuthenticationService>()),
            Get<services::device_data::IDeviceData>(owner), Get<services::remote_configs::IConfigsProvider>(owner));
    });
}

void InstallCustomerIO(engine::Container& c) {
    BindShared<core::initiators::CustomerIOInitiator>(c, [](engine::Container& owner) {
        return std::make_shared<core::initiators::CustomerIOInitiator>(
            Get<services::device_data::IDeviceData>(owner), Get<services::remote_configs::IConfigsProvider>(owner),
            owner.Resolve<services::web::IConnectionChecker>());
    });
}

// The start-up sequence over every service above, made in the order the sequence meets them.
void InstallServicesInitializer(engine::Container& c) {
    c.Bind<core::initialization::ServicesInitializer>()
        .FromMethod([](engine::Container& owner) {
            const ProjectInputs& inputs = Inputs(owner);
            auto configs = Get<services::remote_configs::IConfigsProvider>(owner);
            core::initialization::StartupServices s;
            s.handler = owner.Resolve<core::startup::ServicesInitializationHandler>();
            s.configsProvider = configs;
            s.connectionChecker = owner.Resolve<services::web::IConnectionChecker>();
            s.deviceData = Get<services::device_data::IDeviceData>(owner);
            s.sceneSystem = owner.Resolve<services::scenes::ISceneSystem>();
            s.localizationSystem = Get<services::localization::ILocalizationSystem>(owner);
            s.audioVolume = Get<services::audio::AudioVolume>(owner).get();
            s.dependencyChecker = std::make_shared<BuiltInDependencies>();
            std::string shipped = ShippedSettings(inputs.pack, inputs.backend);
            bool online = inputs.options.backendUrl.has_value();
            std::string backend = inputs.backend;
            s.remoteSource = [shipped, online, backend] {
                auto defaults = std::make_shared<services::remote_configs::DefaultConfigsSource>(
                    services::remote_configs::DefaultConfigsSource::ParseObject(shipped), "Default");
                auto service = engine::New<services::remote_configs::RemoteSettingsService>(
                    std::make_shared<const services::web::Endpoint>(backend + "/remote-settings"));
                auto bridge = engine::New<services::remote_configs::FirebaseRemoteConfigsLoadingBridgeSDK>(
                    service, std::chrono::seconds(0), std::chrono::seconds(5));
                return std::make_shared<services::remote_configs::FirebaseRemoteConfigsSource>(defaults, bridge,
                                                                                               online);
            };
            auto pack = inputs.pack;
            s.localizationAssets = [pack, configs] {
                auto settings = configs->GetConfig<
                    core::initialization::SettingsRecord<services::localization::LocalizationSettingsStorage>>(
                    "LocalizationSettings");
                return std::pair{
                    std::make_shared<const services::localization::LocalizationSettingsStorage>(settings->value),
                    ShippedTexts(pack)};
            };
            s.audioSettings = [configs]() -> std::optional<services::audio::AudioSettings> {
                auto settings =
                    core::initialization::TryGetSettings<services::audio::AudioSettings>(*configs, "AudioSettings");
                if (!settings) return std::nullopt;
                return *settings;
            };
            s.authenticationInitiator = owner.Resolve<core::initiators::AuthenticationInitiator>();
            s.assetsSystemInitiator = owner.Resolve<core::initiators::AssetsSystemInitiator>();
            s.analyticsEvents = Get<core::initialization::StatisticAnalyticsEvents>(owner).get();
            s.attribution = Get<core::initiators::AppsFlyerAnalyticsInitiators>(owner);
            s.deepLinks = Get<core::startup::IStartupInitializable>(owner);
            s.crossPromo = Get<core::startup::ICrossPromoController>(owner);
            s.crashReporting = Get<core::initiators::ApplicationLogsReporterCrashlytics>(owner);
            s.reteno = Get<core::initiators::RetenoInitiator>(owner);
            s.customerIO = Get<core::initiators::CustomerIOInitiator>(owner);
            s.userTypeProvider = Get<core::initiators::UserTypeProvider>(owner);
            s.notifications = Get<core::initiators::NotificationsInitiator>(owner);
            auto menu = Get<MenuComposition>(owner);
            s.notificationMediator = Get<core::startup::INotificationMediator>(owner);
            s.ipDataProvider = owner.Resolve<core::conditions::IpDataProvider>().Raw();
            s.policies = owner.Resolve<core::initialization::PoliciesProviderMediator>();
            menu->RegisterFlows(inputs.fonts, *inputs.content);
            screens::parental_gate::RegisterParentalGate(inputs.fonts, s.localizationSystem);
            menu::entry::RegisterInformationPopup(inputs.fonts, s.localizationSystem, s.connectionChecker);
            screens::parent_zone::RegisterParentZone(
                {configs, s.localizationSystem, Get<StartupCrossPromo>(owner)->Controller()});
            s.gameSelection = menu->GameSelection();
            s.gameDownloadingStatus = menu->Downloads();
            s.quickActions = Get<core::startup::IQuickActionsHandler>(owner);
            s.runsInEditor = false;
            return engine::New<core::initialization::ServicesInitializer>(std::move(s));
        })
        .AsSingle();
}

void InstallTransitionSystem(engine::Container& c) {
    c.Bind<services::scenes::ITransitionSystem>()
        .FromMethod([](engine::Container& owner) { return Inputs(owner).transitions; })
        .AsSingle();
}

}  // namespace

// Fills the project container once, in a fixed order of steps. Everything is made on first use.
class ProjectInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override {
        foundation::LogTag tag({foundation::LogTags::AppContext()});
        std::string started = "Started", completed = "Completed";
        foundation::ColorTextFormatter::TryGetColorful(started, foundation::LogColor::Green);
        foundation::ColorTextFormatter::TryGetColorful(completed, foundation::LogColor::Green);
        foundation::DevLog::LogMessage(tag, "Install bindings: " + started);
        using Step = void (*)(engine::Container&);
        for (Step step : {InstallSignals,
                          InstallDeviceData,
                          InstallConnectionChecker,
                          InstallServicesHandler,
                          InstallAppQuitCancellationToken,
                          InstallSceneSystem,
                          InstallExceptionsAnalytics,
                          InstallAudio,
                          InstallConfigsProvider,
                          InstallAnalytics,
                          InstallLocalization,
                          InstallAuthentication,
                          InstallNotifications,
                          InstallPolicies,
                          InstallAppUpdate,
                          InstallConditions,
                          InstallGamesStructure,
                          InstallPushNotificationsHandlers,
                          InstallAssetsSystem,
                          InstallServicesInitializer,
                          InstallCrossPromo,
                          InstallDeeplinkController,
                          InstallQuickActions,
                          InstallReteno,
                          InstallCustomerIO,
                          InstallTransitionSystem})
            step(container);
        foundation::DevLog::LogMessage(tag, "Install bindings: " + completed);
    }
};

struct AppStartup::Parts {
    AppOptions options;
    std::filesystem::path pack;
    std::string backend;
    engine::Ref<engine::FontLibrary> fonts;
    bool batchMode = false;
    engine::Ref<engine::Container> container = engine::New<engine::Container>("Project");
    engine::Ref<engine::SignalBus> bus;
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    engine::Ref<services::web::IConnectionChecker> connection;
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    std::shared_ptr<services::audio::AudioVolume> audioVolume;
    core::startup::ServicesInitializationHandler* handler = nullptr;
    engine::Ref<core::initialization::ServicesInitializer> initializer;
    engine::Ref<services::scenes::SceneSystem> sceneSystem;
    engine::Ref<AppTransitions> transitions = engine::New<AppTransitions>();
    engine::Ref<engine::Container> transitionsParent = engine::New<engine::Container>("Transitions");
    std::shared_ptr<flows::transitions::TransitionTemplates> transitionTemplates;
    engine::Ref<flows::transitions::TransitionSystem> transitionSystem;
    engine::Ref<engine::ContentPack> content;
    std::shared_ptr<MenuComposition> menu;
    std::shared_ptr<core::startup::IQuickActionsHandler> quickActions;
    std::shared_ptr<core::first_scene::IAppUpdateInvoker> updateOffer;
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

    // The backend's address reaches every service that talks to it; the launch's push and quick
    // action wait for the start-up.
    services::web::PeriodicConnectionChecker::SetBasePingUrl(p.backend + "/ping");
    services::web::IpTools::SetService(p.backend, "pello-local-lookup");
    if (options.push)
        integrations::LocalPushMessaging::SetLaunchMessage(integrations::PushMessage::FromJson(*options.push));
    if (options.quickAction) integrations::LocalQuickActionsPlatform::SetLaunchAction(*options.quickAction);

    // The project container: the app's inputs, then prepared instances, then the app's bindings.
    auto inputs = std::make_shared<ProjectInputs>(ProjectInputs{.options = options,
                                                                .pack = p.pack,
                                                                .dataFolder = std::move(dataFolder),
                                                                .backend = p.backend,
                                                                .content = &content,
                                                                .fonts = p.fonts,
                                                                .transitions = p.transitions});
    InputsInstaller inputsInstaller(inputs);
    ProjectInstaller installer;
    std::array<engine::Installer*, 3> installers{&inputsInstaller, &Overrider(), &installer};
    for (engine::Installer* each : installers) each->InstallBindings(*p.container);
    p.container->Start();

    engine::Container& c = *p.container;
    p.initializer = c.Resolve<core::initialization::ServicesInitializer>();
    p.bus = c.Resolve<engine::SignalBus>();
    p.handler = c.Resolve<core::startup::ServicesInitializationHandler>().Raw();
    p.configs = c.Resolve<std::shared_ptr<services::remote_configs::IConfigsProvider>>();
    p.connection = c.Resolve<services::web::IConnectionChecker>();
    p.deviceData = c.Resolve<std::shared_ptr<services::device_data::IDeviceData>>();
    p.sceneSystem = c.Resolve<services::scenes::SceneSystem>();
    p.localization = c.Resolve<std::shared_ptr<services::localization::ILocalizationSystem>>();
    p.audioVolume = c.Resolve<std::shared_ptr<services::audio::AudioVolume>>();
    p.menu = c.Resolve<std::shared_ptr<MenuComposition>>();
    p.quickActions = c.Resolve<std::shared_ptr<core::startup::IQuickActionsHandler>>();
    p.updateOffer = c.Resolve<std::shared_ptr<core::first_scene::IAppUpdateInvoker>>();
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

core::project::BindingsInstallerOverrider& AppStartup::Overrider() {
    static core::project::BindingsInstallerOverrider overrider;
    return overrider;
}

const core::startup::ServicesInitializationHandler& AppStartup::Handler() const { return *_parts->handler; }
services::remote_configs::IConfigsProvider& AppStartup::Configs() { return *_parts->configs; }
engine::Ref<services::scenes::SceneSystem> AppStartup::SceneSystem() const { return _parts->sceneSystem; }
std::shared_ptr<services::device_data::IDeviceData> AppStartup::DeviceData() const { return _parts->deviceData; }
std::shared_ptr<services::localization::ILocalizationSystem> AppStartup::Localization() const {
    return _parts->localization;
}
services::audio::AudioVolume& AppStartup::AudioVolume() { return *_parts->audioVolume; }
engine::Ref<core::initialization::ServicesInitializer> AppStartup::Initializer() const { return _parts->initializer; }
MenuComposition& AppStartup::Menu() { return *_parts->menu; }

void AppStartup::ComposeMenu(ContentScenes& content, engine::SceneManager& scenes) {
    Parts& p = *_parts;
    auto volume = std::make_shared<TransitionVolume>(*p.audioVolume);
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
    InitializeSceneParts parts{p.initializer, p.bus,  p.sceneSystem, p.configs,    p.audioVolume.get(),
                               p.fonts,       p.pack, p.batchMode,   p.updateOffer};
    core::scene_tools::SceneBuilders::Register(SceneKey::InitializeScene,
                                               [parts](engine::Scene& scene) { BuildInitializeScene(scene, parts); });
    scenes.LoadScene(engine::EnumName(SceneKey::InitializeScene));
}

}  // namespace app
