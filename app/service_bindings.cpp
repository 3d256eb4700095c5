// The app-wide services: device, state, scenes, audio, settings, analytics, texts, accounts,
// notifications, downloads.
#include "app/app_bindings.hpp"
#include "app/authentication_account.hpp"

#include "app/app_lessons.hpp"
#include "app/app_startup.hpp"
#include "app/content_downloads.hpp"
#include "app/menu_composition.hpp"
#include "app/pack_assets_loader.hpp"
#include "core/first_scene/proposal_app_update.hpp"
#include "core/formatting/format_parameters_provider.hpp"
#include "core/initialization/statistic_analytics_events.hpp"
#include "core/initiators/attribution_initiator.hpp"
#include "core/initiators/customer_io_initiator.hpp"
#include "core/initiators/logs_reporter.hpp"
#include "core/initiators/notifications_initiator.hpp"
#include "core/initiators/reteno_initiator.hpp"
#include "core/initiators/user_type_provider.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/play_counters/games_storage.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/quick_actions/quick_actions_handler.hpp"
#include "core/scene_tools/scene_builders.hpp"
#include "core/vibration/recorded_vibration_plugin.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "core/web_onboarding/user_meta_data_services.hpp"
#include "engine/container/container.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "flows/transitions/audio_fader_service.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "integrations/accounts/authentication_persistence_service.hpp"
#include "integrations/accounts/authentication_storage.hpp"
#include "integrations/analytics_services/analytics_services.hpp"
#include "integrations/app_update/app_updater.hpp"
#include "integrations/attribution/attribution_analytics.hpp"
#include "integrations/notifications/desktop_platform_utils.hpp"
#include "integrations/notifications/push_messaging.hpp"
#include "integrations/secrets/secret_store.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "integrations/store_review/system_volume.hpp"
#include "screens/rate_me/rate_me_registration.hpp"
#include "screens/survey/survey_registration.hpp"
#include "services/assets/addressables_management.hpp"
#include "services/assets/assets_group_provider.hpp"
#include "services/assets/assets_system.hpp"
#include "services/assets/content_system.hpp"
#include "services/assets/instance_source.hpp"
#include "services/device_data/device_data_factory.hpp"
#include "services/device_data/system_info.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/remote_settings_service.hpp"
#include "ui/app_update/app_update_invoker.hpp"

#include <algorithm>

namespace app::bindings {
namespace {

using services::scenes::SceneKey;

// The fader of the transitions lowers and restores the app's own volumes.
class TransitionVolume final : public flows::transitions::IAudioVolume {
public:
    // Keeps a plain reference, so the AudioVolume given here has to outlive this adapter. Reads
    // and fades go to that one object: a fader that reads a level, lowers it and later restores it
    // works on the same values as the rest of the app.
    explicit TransitionVolume(services::audio::AudioVolume& volume) : _volume(volume) {}
    float SoundsVolume() const override { return _volume.SoundsVolume(); }
    float MusicVolume() const override { return _volume.MusicVolume(); }
    void FadeSoundsVolume(float volume) override { _volume.FadeSoundsVolume(volume); }
    void FadeMusicVolume(float volume) override { _volume.FadeMusicVolume(volume); }

private:
    services::audio::AudioVolume& _volume;
};

// The first scene's update offer: the platform's updater behind the proposal the UI draws in the
// system's dialog. Only iOS has a store check; elsewhere the null updater never finds an update.
class AppUpdateOffer final : public core::first_scene::IAppUpdateInvoker {
public:
    // Updater and texts are both moved on into the invoker. This class keeps nothing else and adds
    // only the conversion of the settings in InvokeAsync.
    AppUpdateOffer(engine::Ref<integrations::IAppUpdater> updater,
                   std::shared_ptr<services::localization::ILocalizationSystem> localization)
        : _invoker(engine::New<ui::app_update::AppUpdateInvoker>(std::move(updater), std::move(localization))) {}
    engine::Task<bool> InvokeAsync(nlohmann::ordered_json settings) override {
        // The core hands over parsed JSON while FromJson reads text, hence the way through dump().
        // This is a plain function and not a coroutine, so an exception from reading the settings
        // leaves this call directly, before there is a task to await.
        return _invoker->InvokeAsync(ui::app_update::AppUpdateSettings::FromJson(settings.dump()));
    }

private:
    engine::Ref<ui::app_update::AppUpdateInvoker> _invoker;
};

// Makes a new storage on each call: first the default settings for a change of scene, then one
// entry for each key. InstallSceneSystem passes it on as a callback, so the registered scenes are
// read when the storage is asked for and not when the binding is made. A scene registered after
// that is not in the storage already built.
std::unique_ptr<services::scenes::ScenesStorage> BuiltInScenes() {
    auto storage = std::make_unique<services::scenes::ScenesStorage>();
    // A change of scene passes through the empty scene: the old one is gone, and what only it held
    // is let go, before the next one is read.
    storage->DefaultSceneSettings = {std::make_shared<services::scenes::EmptySceneSettings>(SceneKey::EmptyScene)};
    // The first scene, the menu, the empty scene and every scene a module registered (the built games').
    auto keys = core::scene_tools::SceneBuilders::Keys();
    // Adds just the keys that no module registered, so these three do not get a second entry. If
    // the modules registered a game and MenuScene, the list ends up as the game, MenuScene,
    // InitializeScene, EmptyScene: the menu is found and skipped, the other two are appended. The
    // loop runs over its own short list, so growing keys inside it does no harm.
    for (auto key : {SceneKey::InitializeScene, SceneKey::MenuScene, SceneKey::EmptyScene})
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    for (auto key : keys) {
        // The enumerator's spelling serves as the scene's name, both in the entry and in the
        // wrapper that loads it. Renaming a SceneKey value therefore also changes the name the
        // scene is loaded by.
        auto name = engine::EnumName(key);
        storage->ScenesOptions.push_back(std::make_shared<services::scenes::BaseSceneData>(
            name, true,
            services::scenes::SceneSettingList{std::make_shared<services::scenes::SceneLoadWrapperSetting>(
                std::make_shared<services::scenes::SceneLoadWrapper>(name))}));
    }
    return storage;
}

// The core's view of the app's texts.
class AppTexts final : public core::ILocalizedTexts {
public:
    explicit AppTexts(Shared<services::localization::ILocalizationSystem> localization)
        : _localization(std::move(localization)) {}
    core::Language CurrentLanguage() const override {
        // The core and the localization service each have a Language enum, and the cast carries
        // over the bare number. The two must therefore keep the same values in the same places: a
        // language numbered 3 on one side has to be 3 on the other, or texts come out in another
        // language without any error.
        return static_cast<core::Language>(_localization->GetLanguage());
    }
    std::string GetText(std::string_view key, core::Language language) const override {
        // Casts the number back the other way, under the same rule as CurrentLanguage. The key is
        // copied into a string, so the caller's characters need to last only until this call
        // returns.
        return _localization->GetTextIn(std::string(key), static_cast<services::localization::Language>(language));
    }
    std::string GetText(std::string_view key) const override { return _localization->GetText(std::string(key)); }

private:
    Shared<services::localization::ILocalizationSystem> _localization;
};

}  // namespace

// Sets up only the way through the content system. _scenes is still empty after this, and until it
// is set Instantiate sends each key to _files.
PackInstantiater::PackInstantiater(engine::Ref<services::assets::ContentSystem> content)
    : _files(engine::New<services::assets::AddressablesAssetsInstantiater>(std::move(content))) {}

// Looks for the key among the templates of the scenes' pack and falls back to the content system's
// files. A template in the pack thus wins over a file with the same key. Either way the caller
// gets the same kind of handle.
std::shared_ptr<services::assets::GameObjectInstance> PackInstantiater::Instantiate(
    const std::string& key, engine::SceneObject* parent, bool instantiateInWorldSpace,
    std::optional<std::type_index> component) {
    // The null test has to stand first, since it keeps Pack() from being called while there are no
    // scenes yet. An unset _scenes and a key without a template take the same way out.
    if (!_scenes || !_scenes->Pack().FindTemplate(key))
        return _files->Instantiate(key, parent, instantiateInWorldSpace, component);
    // With a parent the object is made in the parent's scene, which need not be the active one;
    // the active scene is used only when there is no parent.
    engine::Scene& scene = parent ? parent->GetScene() : engine::SceneManager::Current().ActiveScene();
    engine::SceneObject& made = _scenes->Instantiate(scene, key, {}, nullptr);
    // The object is made first and parented afterwards. On this path instantiateInWorldSpace
    // matters only here, so it has no effect without a parent.
    if (parent) made.SetParent(parent, instantiateInWorldSpace);
    engine::Ref<engine::Object> source = services::assets::InstanceSource(made, component);
    // Joins the new object with the source that InstanceSource picked for the requested component.
    // Attach() comes before the return, so the caller never holds a handle that is not attached
    // yet.
    auto handle = std::make_shared<services::assets::GameObjectInstance>(made, source);
    handle->Attach();
    return handle;
}

// Does the whole work in one go through Instantiate and never waits for anything itself. The
// parent comes as a handle and the key by value because a coroutine's arguments may be used after
// the caller has moved on. If TryGet() gives null, the call goes on as one without a parent.
engine::Task<std::shared_ptr<services::assets::GameObjectInstance>> PackInstantiater::InstantiateAsync(
    std::string key, engine::Handle<engine::SceneObject> parent, bool instantiateInWorldSpace,
    std::optional<std::type_index> component) {
    co_return Instantiate(key, parent.TryGet(), instantiateInWorldSpace, component);
}

void PackInstantiater::ReleaseInstance(engine::SceneObject* gameObject) { _files->ReleaseInstance(gameObject); }

// Each handler is bound under its class, and its interface is then bound to a lookup of that
// class. Making a new object under the interface instead would give two handlers, and listeners on
// one would miss what is reported to the other. The same pairing recurs in the installers below.
void InstallApplicationStateHandlers(engine::Container& c) {
    BindShared<foundation::ApplicationPauseHandler>(
        c, [](engine::Container&) { return std::make_shared<foundation::ApplicationPauseHandler>(); });
    BindShared<foundation::IApplicationPauseHandler>(
        c, [](engine::Container& owner) { return Get<foundation::ApplicationPauseHandler>(owner); });
    BindShared<foundation::ApplicationFocusHandler>(
        c, [](engine::Container&) { return std::make_shared<foundation::ApplicationFocusHandler>(); });
    BindShared<foundation::IApplicationFocusHandler>(
        c, [](engine::Container& owner) { return Get<foundation::ApplicationFocusHandler>(owner); });
}

// The provider gets five raw pointers and owns none of the objects, so it relies on the container
// to keep them for as long as it is used. They are looked up when the factory runs, which leaves
// the order of the installers free as long as all are done before the first lookup.
void InstallFormatter(engine::Container& c) {
    BindShared<core::formatting::IFormatParametersProvider>(c, [](engine::Container& owner) {
        return std::make_shared<core::formatting::PelloFormatParametersProvider>(
            Get<core::ILocalizedTexts>(owner).get(), Get<core::onboarding::OnBoardingStorage>(owner).get(),
            Get<core::profiles::IProfilesManager>(owner).get(), Get<core::profiles::IChildrenDataProvider>(owner).get(),
            Get<core::web_onboarding::IUserMetaDataProvider>(owner).get());
    });
}

// These storages are made without arguments and shared through the container. The
// OnBoardingStorage bound here is the one InstallFormatter passes to its provider, so the
// formatted texts follow what the onboarding stores.
void InstallAppStorages(engine::Container& c) {
    BindShared<core::onboarding::OnBoardingStorage>(
        c, [](engine::Container&) { return std::make_shared<core::onboarding::OnBoardingStorage>(); });
    BindShared<core::play_counters::GamesStorage>(
        c, [](engine::Container&) { return std::make_shared<core::play_counters::GamesStorage>(); });
    BindShared<menu::MenuStorage>(c, [](engine::Container&) { return std::make_shared<menu::MenuStorage>(); });
}

void InstallSplitTestsAnalytics(engine::Container& c) {
    BindShared<integrations::SplitTestsAnalytics>(
        c, [](engine::Container&) { return std::make_shared<integrations::SplitTestsAnalytics>(); });
}

// The account's web-onboarding metadata and its analytics properties.
void InstallUserMetaData(engine::Container& c) {
    // AuthenticationService is bound with Bind and so is fetched with Resolve, which gives an
    // engine::Ref. What BindShared bound is read with Get and comes as a shared pointer. The two
    // kinds of lookup are kept apart throughout these installers.
    BindShared<core::web_onboarding::IAccountState>(c, [](engine::Container& owner) {
        return std::make_shared<AuthenticationAccount>(owner.Resolve<integrations::AuthenticationService>());
    });
    BindShared<core::web_onboarding::IUserMetaDataProvider>(c, [](engine::Container& owner) {
        auto account = Get<core::web_onboarding::IAccountState>(owner);
        auto texts = Get<core::ILocalizedTexts>(owner);
        // The provider takes its account and texts by reference, so the two local pointers must go
        // on living with it; the deleter below holds them for that.
        auto provider = engine::New<core::web_onboarding::UserMetaDataProvider>(*account, *texts);
        // Joins two ways of owning: the object is counted by engine::Ref, while the binding gives
        // out shared pointers. The deleter deletes nothing itself; it holds the Ref and lets it go
        // when the last shared owner is gone. The explicit Reset() matters because a deleter can
        // itself live on while weak pointers remain. The lambda is mutable since Reset() changes
        // the captured Ref.
        return Shared<core::web_onboarding::IUserMetaDataProvider>(
            provider.Raw(), [provider, account, texts](auto*) mutable { provider.Reset(); });
    });
    BindShared<core::web_onboarding::IUserMetaDataPropertySender>(c, [](engine::Container& owner) {
        auto metaData = Get<core::web_onboarding::IUserMetaDataProvider>(owner);
        auto analytics = Get<core::initialization::StatisticAnalyticsEvents>(owner);
        auto sender = engine::New<core::web_onboarding::UserMetaDataPropertySender>(*metaData, *analytics);
        return Shared<core::web_onboarding::IUserMetaDataPropertySender>(
            sender.Raw(), [sender, metaData, analytics](auto* raw) mutable {
                // Dispose() runs first, while the captured metadata provider and analytics that
                // the sender refers to are still alive. Only then is the Ref dropped.
                raw->Dispose();
                sender.Reset();
            });
    });
}

// Runs at once and not on first lookup: when this returns, the bus exists and both result signals
// are declared. The services handler, which is given this bus in its factory, so finds them
// declared if this installer has run before it is resolved.
void InstallSignals(engine::Container& c) {
    auto bus = engine::SignalBus::Install(c);
    bus->DeclareSignal<core::startup::ServiceResult>();
    bus->DeclareSignal<core::startup::ServicesResult>();
}

void InstallDeviceData(engine::Container& c) {
    BindShared<services::device_data::IDeviceData>(
        c, [](engine::Container&) { return services::device_data::DeviceDataFactory::GetDeviceData(); });
}

// Leaves an existing binding alone. Whoever wants another checker, one with a fixed answer for
// instance, has to bind it before this installer runs; the periodic one is then never made.
void InstallConnectionChecker(engine::Container& c) {
    c.BindIfAbsent<services::web::IConnectionChecker>()
        .FromMethod([](engine::Container&) { return engine::New<services::web::PeriodicConnectionChecker>(); })
        .AsSingle();
}

void InstallServicesHandler(engine::Container& c) {
    c.Bind<core::startup::ServicesInitializationHandler>()
        .FromMethod([](engine::Container& owner) {
            auto handler = engine::New<core::startup::ServicesInitializationHandler>();
            // The handler is made empty and gets the bus and the connection checker in this second
            // step. It is returned only afterwards, so nobody can resolve a handler that has not
            // been given both.
            handler->Construct(owner.Resolve<engine::SignalBus>(), owner.Resolve<services::web::IConnectionChecker>());
            return handler;
        })
        .AsSingle();
}

// The token is taken while installing and stored as an instance, not looked up on each resolve.
// Everything that resolves a CancellationToken from this container gets the one tied to the
// application's quitting.
void InstallAppQuitCancellationToken(engine::Container& c) {
    c.Bind<engine::CancellationToken>().FromInstance(foundation::ApplicationQuitCancellationToken::Token());
}

void InstallSceneSystem(engine::Container& c) {
    BindShared<services::scenes::ISceneStorageProvider>(c, [](engine::Container&) {
        // Passes a function and not a finished storage: BuiltInScenes reads the registered scenes
        // only when the provider calls it, which gives the modules until then to register theirs.
        return std::make_shared<services::scenes::SceneStorageProvider>([] { return BuiltInScenes(); });
    });
    c.Bind<services::scenes::ISceneSystem, services::scenes::SceneSystem>()
        .FromMethod([](engine::Container& owner) {
            // The transitions come from the project's inputs, the same place
            // InstallTransitionSystem takes them from. The scene system and anyone who resolves
            // ITransitionSystem therefore work with one object.
            return engine::New<services::scenes::SceneSystem>(Get<services::scenes::ISceneStorageProvider>(owner),
                                                              Inputs(owner).transitions);
        })
        .AsSingle();
}

void InstallExceptionsAnalytics(engine::Container& c) {
    BindShared<integrations::IExceptionAnalytics>(
        c, [](engine::Container&) { return std::make_shared<integrations::CrashlyticsExceptionAnalytics>(); });
    BindShared<core::initiators::ApplicationLogsReporterCrashlytics>(c, [](engine::Container& owner) {
        // Most sources are passed as owning pointers, but audioVolume is a raw one, so the
        // container's AudioVolume has to outlast the reporter. The designated initializers must
        // follow the order of the members in Sources; swapping two lines does not compile.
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
    BindShared<core::vibration::IVibration>(
        c,
        [](engine::Container& owner) {
            // The plugin is told by a flag whether it stands for Android: options with
            // Platform::IOS give false, and so does any other platform.
            auto plugin = std::make_shared<core::vibration::RecordedVibrationPlugin>(Inputs(owner).options.platform ==
                                                                                     Platform::Android);
            // The mediator refers to the plugin by reference. The deleter below captures both,
            // which keeps the plugin there for as long as the mediator may call it.
            auto mediator = engine::New<core::vibration::VibrationMediator>(*plugin);
            return Shared<core::vibration::IVibration>(mediator.Raw(),
                                                       [mediator, plugin](core::vibration::IVibration*) mutable {
                                                           // A vibration still running is stopped before the
                                                           // mediator is let go, while the plugin that carries
                                                           // it out is still held by this lambda.
                                                           mediator->StopVibration();
                                                           mediator.Reset();
                                                       });
        },
        true);
    BindShared<integrations::ISystemVolume>(
        c, [](engine::Container&) { return std::make_shared<integrations::SystemVolumeController>(); });
}

void InstallConfigsProvider(engine::Container& c) {
    BindShared<services::remote_configs::IConfigsProvider>(
        c, [](engine::Container&) { return std::make_shared<services::remote_configs::ConfigsProvider>(); }, true);
}

void InstallAnalytics(engine::Container& c) {
    // The bridge is bound under its class so that the endpoints and the initiators below get the
    // same one. Users of IAppsFlyerBridge come to it through the lookup further down.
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
    BindShared<integrations::IAppsFlyerBridge>(
        c, [](engine::Container& owner) { return Get<integrations::AppsFlyerBridge>(owner); });
    BindShared<integrations::IAppsFlyerEndpoints>(
        c, [](engine::Container& owner) { return Get<integrations::AppsFlyerEndpoints>(owner); });
    BindShared<integrations::IAppsFlyerConversionDataRefresher>(
        c,
        [](engine::Container& owner) {
            // Resolving this pulls in a chain: IAppsFlyerEndpoints leads to AppsFlyerEndpoints,
            // whose factory asks for the bridge and the device data. None of these may come to
            // depend on the refresher, or the lookups would run in a circle.
            return std::make_shared<integrations::AppsFlyerConversionDataRefresher>(
                Get<services::device_data::IDeviceData>(owner), Get<services::remote_configs::IConfigsProvider>(owner),
                Get<integrations::IAppsFlyerEndpoints>(owner));
        },
        true);
    BindShared<integrations::AmplitudeAnalyticsInitiator>(c, [](engine::Container& owner) {
        auto configs = Get<services::remote_configs::IConfigsProvider>(owner);
        // The initiator takes the configs by reference, so the deleter captures their shared
        // pointer and keeps them until the initiator is deleted. A custom deleter cannot be given
        // to make_shared, hence the plain new.
        return Shared<integrations::AmplitudeAnalyticsInitiator>(
            new integrations::AmplitudeAnalyticsInitiator(*configs, Get<services::device_data::IDeviceData>(owner),
                                                          false),
            [configs](integrations::AmplitudeAnalyticsInitiator* raw) { delete raw; });
    });
    BindShared<core::initialization::StatisticAnalyticsEvents>(
        c, [](engine::Container&) { return std::make_shared<core::initialization::StatisticAnalyticsEvents>(); });
}

void InstallLocalization(engine::Container& c) {
    // The device's language is read when the factory runs, so the system's facts have to be in
    // place before the first lookup of any text service. The interface below leads to this same
    // object, and a change of language is seen through both.
    BindShared<services::localization::LocalizationSystem>(c, [](engine::Container&) {
        // A first start takes the device's language when the settings offer it.
        return std::make_shared<services::localization::LocalizationSystem>(
            services::device_data::SystemInfo::Facts().systemLanguage);
    });
    BindShared<services::localization::ILocalizationSystem>(
        c, [](engine::Container& owner) { return Get<services::localization::LocalizationSystem>(owner); });
    BindShared<core::ILocalizedTexts>(c, [](engine::Container& owner) {
        // The core gets its texts through this adapter over the shared localization system. It
        // keeps no language of its own, so CurrentLanguage() follows a switch at once.
        return std::make_shared<AppTexts>(Get<services::localization::ILocalizationSystem>(owner));
    });
}

void InstallAuthentication(engine::Container& c) {
    BindShared<integrations::CustomResponseErrorParser>(
        c, [](engine::Container&) { return std::make_shared<integrations::CustomResponseErrorParser>(); });
    // The account's values live in the secret store only.
    BindShared<integrations::FileSecretStore>(c, [](engine::Container& owner) {
        // The store's place is derived from the data folder, so two runs with different data
        // folders do not share accounts. The pointer it returns is turned into the shared one that
        // the storage below holds on to.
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
        // Continues the chain of ownership: this deleter holds the storage, and the storage's
        // deleter holds the secrets. When the last user goes, the service is deleted first, then
        // the storage, then the secret store, so each one's reference stays valid to its end.
        return Shared<integrations::AuthenticationPersistenceService>(
            new integrations::AuthenticationPersistenceService(*storage),
            [storage](integrations::AuthenticationPersistenceService* service) { delete service; });
    });
    // Both names give the same single object, so a login made through the class is visible through
    // the interface. The persistence service is passed by reference and not tied to the returned
    // Ref; the container's own binding has to keep it alive as long.
    c.Bind<integrations::IAuthenticationService, integrations::AuthenticationService>()
        .FromMethod([](engine::Container& owner) {
            return engine::New<integrations::AuthenticationService>(
                owner.Resolve<services::web::IConnectionChecker>(),
                *Get<integrations::AuthenticationPersistenceService>(owner),
                Get<services::device_data::IDeviceData>(owner));
        })
        .AsSingle();
    c.Bind<integrations::IResetPasswordTokenValidator, integrations::ResetPasswordTokenValidator>()
        .FromMethod([](engine::Container&) { return engine::New<integrations::ResetPasswordTokenValidator>(); })
        .AsSingle();
    c.Bind<integrations::IResetPasswordService, integrations::ResetPasswordService>()
        .FromMethod([](engine::Container&) { return engine::New<integrations::ResetPasswordService>(); })
        .AsSingle();
    c.Bind<integrations::IAccountDeletionService, integrations::AccountDeletionService>()
        .FromMethod([](engine::Container&) { return engine::New<integrations::AccountDeletionService>(); })
        .AsSingle();
    c.Bind<core::initiators::AuthenticationInitiator>()
        .FromMethod([](engine::Container& owner) {
            // Brings the account services together for the start-up. The reset and deletion
            // services are asked for by their interfaces, which the bindings above tie to the same
            // single objects as their classes, so the initiator sets up the very services that the
            // rest of the app resolves.
            return engine::New<core::initiators::AuthenticationInitiator>(
                owner.Resolve<services::web::IConnectionChecker>(), Get<integrations::CustomResponseErrorParser>(owner),
                owner.Resolve<integrations::AuthenticationService>(),
                owner.Resolve<integrations::IResetPasswordService>(),
                owner.Resolve<integrations::IResetPasswordTokenValidator>(),
                owner.Resolve<integrations::IAccountDeletionService>(),
                Get<services::remote_configs::IConfigsProvider>(owner), Get<services::device_data::IDeviceData>(owner));
        })
        .AsSingle();
    BindShared<core::initiators::UserTypeProvider>(c, [](engine::Container& owner) {
        // Shares the AuthenticationService with the rest of the app, so the type of user is judged
        // from the account that is really signed in and not from a copy.
        return std::make_shared<core::initiators::UserTypeProvider>(
            owner.Resolve<integrations::AuthenticationService>());
    });
    // The same services under their contracts.
    BindShared<integrations::ICustomResponseErrorParser>(
        c, [](engine::Container& owner) { return Get<integrations::CustomResponseErrorParser>(owner); });
    BindShared<integrations::IAuthenticationStorage>(
        c, [](engine::Container& owner) { return Get<integrations::PrefsAuthenticationStorage>(owner); });
    BindShared<integrations::IAuthenticationPersistenceService>(
        c, [](engine::Container& owner) { return Get<integrations::AuthenticationPersistenceService>(owner); });
    BindShared<core::startup::IUserTypeProvider>(
        c, [](engine::Container& owner) { return Get<core::initiators::UserTypeProvider>(owner); });
}

void InstallNotifications(engine::Container& c) {
    BindShared<integrations::NotificationTokenTransporter>(c, [](engine::Container& owner) {
        // The transporter is bound once under its class, and its interface leads back to it. The
        // initiator below asks for the interface and gets this object.
        return std::make_shared<integrations::NotificationTokenTransporter>(
            Get<services::device_data::IDeviceData>(owner));
    });
    BindShared<integrations::INotificationTokenTransporter>(
        c, [](engine::Container& owner) { return Get<integrations::NotificationTokenTransporter>(owner); });
    BindShared<integrations::INotificationsProvider>(
        c, [](engine::Container&) { return std::make_shared<integrations::BaseFirebaseNotificationsProvider>(); });
    // The same provider on every platform, over this machine's native helper: the permission is
    // the app's setting of the system, which its settings dialog changes.
    BindShared<integrations::INotificationsPermissionProvider>(
        c, [](engine::Container&) -> Shared<integrations::INotificationsPermissionProvider> {
            // The helper is both the bridge that AndroidUtils calls and the source of the
            // SettingsClosed event. It is set as the bridge before the provider is made, so the
            // provider finds it in place from its constructor on.
            auto helper = std::make_shared<integrations::DesktopPlatformUtilsBridge>();
            foundation::AndroidUtils::SetBridge(helper);
            auto provider = std::make_shared<integrations::AndroidNotificationsPermissionProvider>();
            // When the settings dialog closes, the provider checks whether the permission has
            // changed. The listener takes a raw pointer on purpose: a shared one, stored in the
            // helper's event, would keep the provider alive after the deleter gives it up.
            auto listener = helper->SettingsClosed.Add([raw = provider.get()] { raw->CheckStatusChange(); });
            // The pointer handed out wraps the inner one: its deleter captures provider, helper
            // and listener, so all three last as long as anyone uses the provider.
            return Shared<integrations::INotificationsPermissionProvider>(
                provider.get(), [provider, helper, listener](integrations::INotificationsPermissionProvider*) mutable {
                    // The listener must be removed before the provider is released. In the other
                    // order a dialog closing in between would call CheckStatusChange() on an
                    // object that is gone.
                    helper->SettingsClosed.Remove(listener);
                    provider.reset();
                });
        });
    BindShared<core::initiators::NotificationsInitiator>(c, [](engine::Container& owner) {
        // The initiator works with a list of providers, which here holds a single one. A further
        // notification service would join by being added to this list, with no change to the other
        // arguments.
        return std::make_shared<core::initiators::NotificationsInitiator>(
            Get<services::remote_configs::IConfigsProvider>(owner),
            Get<integrations::INotificationsPermissionProvider>(owner),
            Get<integrations::INotificationTokenTransporter>(owner),
            std::vector<std::shared_ptr<integrations::INotificationsProvider>>{
                Get<integrations::INotificationsProvider>(owner)});
    });
}

void InstallPolicies(engine::Container& c) {
    c.Bind<core::initialization::PoliciesProviderMediator, integrations::IPoliciesProvider>()
        .FromMethod([](engine::Container& owner) {
            // The mediator answers under its class and as IPoliciesProvider with one object. It
            // takes the configs as a shared pointer, so it needs no care about which of the two is
            // destroyed first.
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
            // Leaves before the app id is looked up, so the other platforms need no stored id and
            // cannot fail on a missing one.
            if (inputs.options.platform != Platform::IOS) return engine::New<integrations::NullAppUpdater>();
            auto appId = integrations::AppIdStorage::Load();
            // This runs in the factory, so on iOS a missing id shows up when the updater is first
            // resolved and not while the bindings are installed.
            if (!appId) throw std::runtime_error("AppIdStorage not found");
            // Keeps what follows the scheme. With a scheme of four letters the separator is found
            // at index 4, and 4 + 3 = 7 is where the host begins. The backend's text has to carry
            // a scheme for this to hold.
            auto authority = inputs.backend.substr(inputs.backend.find("://") + 3);
            return engine::New<integrations::IOSAppUpdater>(
                inputs.backend, authority, appId->AppId, Get<services::device_data::IDeviceData>(owner)->PackageName());
        })
        .AsSingle();
    BindShared<core::first_scene::IAppUpdateInvoker>(c, [](engine::Container& owner) {
        // The offer itself is the same on all platforms; what differs is the updater it resolves.
        // The localization system is shared, so the dialog's texts come in the app's current
        // language.
        return std::make_shared<AppUpdateOffer>(owner.Resolve<integrations::IAppUpdater>(),
                                                Get<services::localization::ILocalizationSystem>(owner));
    });
}

// What the lessons' and the transitions' faders read: the app's own volumes.
void InstallVolumes(engine::Container& c) {
    BindShared<flows::transitions::IAudioVolume>(c, [](engine::Container& owner) {
        // The adapter holds a reference into the container's AudioVolume and does not own it. The
        // AudioVolume binding therefore has to live at least as long as whoever fades through this
        // one.
        return std::make_shared<TransitionVolume>(*Get<services::audio::AudioVolume>(owner));
    });
}

void InstallAssetsSystem(engine::Container& c) {
    c.Bind<services::assets::ContentSystem>()
        .FromMethod([](engine::Container& owner) {
            const ProjectInputs& inputs = Inputs(owner);
            // The test is on the option and not on inputs.backend, which InstallAppUpdate reads
            // without asking for the option. Only a run that was given a backend URL gets a
            // content address.
            bool online = inputs.options.backendUrl.has_value();
            // Three sources meet here: the shipped pack, the folder under the data folder where
            // downloads are kept, and the backend's content path. The first two are handed over in
            // either case, so content already on the machine does not hang on the option.
            auto downloads = engine::New<services::assets::ContentSystem>(inputs.pack, inputs.dataFolder / "downloads",
                                                                          online ? inputs.backend + "/content" : "");
            // A game whose group was left out of the pack becomes playable once the group is downloaded.
            downloads->SetGroupCacheHooks(PackGroupHooks(*inputs.content));
            // Made as the app is composed; its catalog is read meanwhile, for the start-up's sequence.
            downloads->ReadShippedCatalogAhead();
            // The hooks are set before the reading of the catalog is started, so they are in place
            // for whatever that reading finds. Anyone who resolves the ContentSystem gets it with
            // both steps done.
            return downloads;
        })
        .AsSingle();
    // The start-up hands it the scenes' content once the menu is composed.
    c.Bind<PackInstantiater>()
        .FromMethod([](engine::Container& owner) {
            // Uses the container's single ContentSystem, the same one that the loader and the
            // downloader get. Being single matters for this class too: the scenes are set on one
            // object, and a second instantiater would not know them.
            return engine::New<PackInstantiater>(owner.Resolve<services::assets::ContentSystem>());
        })
        .AsSingle();
    c.Bind<core::initiators::AssetsSystemInitiator>()
        .FromMethod([](engine::Container& owner) {
            const ProjectInputs& inputs = Inputs(owner);
            // One content system goes to the source, the downloader and the loader alike. A group
            // fetched through the downloader is thus known to the loader without any message
            // between them.
            auto downloads = owner.Resolve<services::assets::ContentSystem>();
            auto connection = owner.Resolve<services::web::IConnectionChecker>();
            // The groups are read by the downloader and by the initiator, which share this one
            // provider and so agree on what belongs to a group.
            auto groups = std::make_shared<services::assets::AssetsGroupProvider>(
                std::string(services::assets::AssetsGroupProvider::DefaultGroupPath));
            // The lessons' pictures, voices and clips are read from the pack; the rest from the content.
            auto loader = engine::New<LessonsAndContentLoader>(
                engine::New<PackAssetsLoader>(engine::Ref<engine::ContentPack>(inputs.content)),
                engine::New<services::assets::AddressablesAssetsLoader>(downloads));
            // Only this initiator is bound; the source, the downloader and the loader are made
            // here for it alone. The instantiater is the exception: it is resolved from the
            // container because the start-up must reach that same object to give it the scenes.
            return engine::New<core::initiators::AssetsSystemInitiator>(
                connection, engine::New<services::assets::AddressablesAssetsSource>(downloads, connection),
                engine::New<services::assets::AddressablesAssetsDownloader>(downloads, groups), loader,
                owner.Resolve<PackInstantiater>(), groups);
        })
        .AsSingle();
}

void InstallReteno(engine::Container& c) {
    BindShared<integrations::IReteno>(c, [](engine::Container& owner) {
        auto authentication = owner.Resolve<integrations::AuthenticationService>();
        // The decorator refers to the authentication service by reference. The deleter captures
        // the Ref, so the service cannot go before the decorator has been deleted.
        return Shared<integrations::IReteno>(new integrations::RetenoPelloDecorator(*authentication),
                                             [authentication](integrations::IReteno* raw) { delete raw; });
    });
    BindShared<core::initiators::RetenoInitiator>(c, [](engine::Container& owner) {
        // Takes IReteno and not the decorator's class, so the initiator sets up the same object
        // that other users of the interface send their events through.
        return std::make_shared<core::initiators::RetenoInitiator>(
            Get<integrations::IReteno>(owner), Get<services::device_data::IDeviceData>(owner),
            Get<services::remote_configs::IConfigsProvider>(owner));
    });
}

void InstallCustomerIO(engine::Container& c) {
    BindShared<core::initiators::CustomerIOInitiator>(c, [](engine::Container& owner) {
        // The connection checker is resolved as a Ref while the other two come as shared pointers,
        // following how each was bound. All three are owned along with the initiator, so no
        // deleter of its own is needed here.
        return std::make_shared<core::initiators::CustomerIOInitiator>(
            Get<services::device_data::IDeviceData>(owner), Get<services::remote_configs::IConfigsProvider>(owner),
            owner.Resolve<services::web::IConnectionChecker>());
    });
}

void InstallTransitionSystem(engine::Container& c) {
    // Makes nothing new: it passes on the transitions from the project's inputs, which have to be
    // set before the first resolve. Replacing them here alone would leave the scene system with
    // the others.
    c.Bind<services::scenes::ITransitionSystem>()
        .FromMethod([](engine::Container& owner) { return Inputs(owner).transitions; })
        .AsSingle();
}

}  // namespace app::bindings
