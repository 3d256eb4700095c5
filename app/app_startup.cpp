/*
 * Composes the app in stages and takes it down again. The constructor sets the process-wide
 * services for the chosen platform, pack and backend, runs the project installers and keeps the
 * resolved services in Parts. ComposeMenu, called once the scenes' content exists, makes the
 * transitions, the lessons and the menu's scene builder, and Begin loads the initialize scene.
 * PackInstantiater and AppTransitions are in place from the start, are given their targets by
 * ComposeMenu and lose them in the destructor. Much of the state is static, so two of these must
 * not live at once.
 */
#include "app/app_startup.hpp"

#include "app/pack_assets_loader.hpp"

#include "app/app_bindings.hpp"
#include "app/app_lessons.hpp"
#include "app/content_downloads.hpp"
#include "app/initialize_scene.hpp"
#include "app/menu_composition.hpp"
#include "core/activity_report/activity_report.hpp"
#include "core/development/development.hpp"
#include "core/first_scene/proposal_app_update.hpp"
#include "core/initialization/settings_record.hpp"
#include "core/initiators/customer_io_initiator.hpp"
#include "core/initiators/firebase_initializer.hpp"
#include "core/initiators/logs_reporter.hpp"
#include "core/initiators/reteno_initiator.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/progress/progress_system.hpp"
#include "core/project/project_bindings.hpp"
#include "core/quick_actions/quick_actions_handler.hpp"
#include "core/scene_tools/scene_builders.hpp"
#include "engine/container/container.hpp"
#include "engine/container/project_context.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "flows/speech/speech_transition_template.hpp"
#include "flows/transitions/audio_fader_service.hpp"
#include "flows/transitions/transition_system.hpp"
#include "flows/transitions/transition_templates.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/platform/platform_values.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/analytics_services/analytics_services.hpp"
#include "integrations/notifications/push_messaging.hpp"
#include "integrations/quick_actions/local_quick_actions.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "menu/entry/menu_screens.hpp"
#include "menu/entry/menu_templates.hpp"
#include "menu/progress_report/activity_report_template.hpp"
#include "menu/progress_report/report_content.hpp"
#include "menu/progress_report/short_progress_template.hpp"
#include "screens/rate_me/rate_me_registration.hpp"
#include "screens/survey/survey_registration.hpp"
#include "services/assets/assets_system.hpp"
#include "services/device_data/device_data_factory.hpp"
#include "services/device_data/system_info.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/remote_settings_service.hpp"
#include "services/resources/resources.hpp"
#include "services/web/ip_tools.hpp"
#include "ui/app_update/app_update_invoker.hpp"

namespace app {
namespace bindings {

// Relies on InputsInstaller having run. The reference stays good as long as the shared inputs do,
// which the container holds.
const ProjectInputs& Inputs(engine::Container& c) { return *Get<const ProjectInputs>(c); }

}  // namespace bindings

namespace {

using bindings::AppTransitions;
using bindings::Get;
using bindings::PackInstantiater;
using bindings::ProjectInputs;
using services::scenes::SceneKey;

// Binds the launch's inputs as one shared instance that is const to its readers. It stands first
// in the list given to ProjectContext::Run, so the binding steps can read the inputs through
// Inputs().
class InputsInstaller final : public engine::Installer {
public:
    explicit InputsInstaller(std::shared_ptr<const ProjectInputs> inputs) : _inputs(std::move(inputs)) {}
    void InstallBindings(engine::Container& container) override {
        container.Bind<std::shared_ptr<const ProjectInputs>>().FromInstance(_inputs);
    }

private:
    std::shared_ptr<const ProjectInputs> _inputs;
};

}  // namespace

// Fills the project container once, in a fixed order of steps. Everything is made on first use.
class ProjectInstaller final : public engine::Installer {
public:
    // Logs a line before and after the steps. A step that throws ends the loop, so a "Started"
    // without a "Completed" in the log means that a step failed.
    void InstallBindings(engine::Container& container) override {
        foundation::LogTag tag({foundation::LogTags::AppContext()});
        std::string started = "Started", completed = "Completed";
        // The two words are coloured on their own, before they are joined to the message, so that
        // the colour covers nothing else of the line.
        foundation::ColorTextFormatter::TryGetColorful(started, foundation::LogColor::Green);
        foundation::ColorTextFormatter::TryGetColorful(completed, foundation::LogColor::Green);
        foundation::DevLog::LogMessage(tag, "Install bindings: " + started);
        using namespace bindings;
        using Step = void (*)(engine::Container&);
        // The steps run in the order listed, so a step can count on the bindings of those before
        // it. The list's type is deduced from its elements: each has to be a function that takes
        // the container and returns nothing, or the loop won't compile.
        for (Step step : {InstallSignals,
                          InstallDeviceData,
                          InstallApplicationStateHandlers,
                          InstallConnectionChecker,
                          InstallServicesHandler,
                          InstallAppQuitCancellationToken,
                          InstallFormatter,
                          InstallSceneSystem,
                          InstallExceptionsAnalytics,
                          InstallAppStorages,
                          InstallAudio,
                          InstallConfigsProvider,
                          InstallAnalytics,
                          InstallLocalization,
                          InstallAuthentication,
                          InstallUserMetaData,
                          InstallNotifications,
                          InstallSplitTestsAnalytics,
                          InstallPrintables,
                          InstallProfiles,
                          InstallMilestones,
                          InstallPolicies,
                          InstallAppUpdate,
                          InstallRating,
                          InstallDifficultyControllerFactory,
                          InstallConditions,
                          InstallGamesStructure,
                          InstallGamesStructureContracts,
                          InstallVolumes,
                          InstallPushNotificationsHandlers,
                          InstallAssetsSystem,
                          InstallProgressSystem,
                          InstallRewardSystem,
                          InstallServicesInitializer,
                          InstallCrossPromo,
                          InstallGallery,
                          InstallDeeplinkController,
                          InstallQuickActions,
                          InstallReteno,
                          InstallCustomerIO,
                          InstallTransitionSystem,
                          InstallActivityReport})
            step(container);
        foundation::DevLog::LogMessage(tag, "Install bindings: " + completed);
    }
};

// What the app holds from its construction to its end. The constructor and TakeServices fill most
// of it; transitionTemplates, transitionSystem and lessons stay null until ComposeMenu. Members
// are destroyed in reverse order of declaration, so moving one changes what is still alive when it
// goes.
struct AppStartup::Parts {
    AppOptions options;
    std::filesystem::path pack;
    // Kept without a trailing slash, so that paths starting with one can be appended.
    std::string backend;
    engine::Ref<engine::FontLibrary> fonts;
    bool batchMode = false;
    // The project context's container, for the life of the app.
    engine::Container* container = nullptr;
    engine::Ref<engine::SignalBus> bus;
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    engine::Ref<services::web::IConnectionChecker> connection;
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    std::shared_ptr<services::audio::AudioVolume> audioVolume;
    // Not owned: a raw pointer to the instance the project container resolves, good only while
    // that container keeps it.
    core::startup::ServicesInitializationHandler* handler = nullptr;
    engine::Ref<core::initialization::ServicesInitializer> initializer;
    engine::Ref<services::scenes::SceneSystem> sceneSystem;
    // Made together with Parts because the project's inputs carry it to the bindings before a
    // transition system exists.
    engine::Ref<AppTransitions> transitions = engine::New<AppTransitions>();
    // A container apart from the project's. Whatever a transition's scene resolves has to be bound
    // in it, which ComposeMenu and AddSpeechTransition do.
    engine::Ref<engine::Container> transitionsParent = engine::New<engine::Container>("Transitions");
    std::shared_ptr<flows::transitions::TransitionTemplates> transitionTemplates;
    engine::Ref<flows::transitions::TransitionSystem> transitionSystem;
    engine::Ref<engine::ContentPack> content;
    std::shared_ptr<MenuComposition> menu;
    // Declared after configs and so destroyed before it: the selector models inside are given the
    // configs provider by reference.
    std::unique_ptr<AppLessons> lessons;
    std::shared_ptr<core::startup::IQuickActionsHandler> quickActions;
    std::shared_ptr<core::first_scene::IAppUpdateInvoker> updateOffer;
    engine::Ref<PackInstantiater> instantiater;
};

// The platform, resource root and backend address are set before the project container is built,
// so that a service made along the way already finds them. `content` is kept by address in the
// inputs and must outlive this object.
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
    // The device data use a platform enum of their own, so the choice is written twice; setting
    // only one would let the device data and the platform values disagree.
    services::device_data::SystemInfo::SetPlatform(ios ? services::device_data::RuntimePlatform::IPhonePlayer
                                                       : services::device_data::RuntimePlatform::Android);

    // The backend's address reaches every service that talks to it; the launch's push and quick
    // action wait for the start-up.
    services::web::PeriodicConnectionChecker::SetBasePingUrl(p.backend + "/ping");
    services::web::IpTools::SetService(p.backend, "pello-local-lookup");
    // ParseOptions has already turned a faulty text into a message for the user. Options filled in
    // any other way are parsed here for the first time, and the exception then leaves the
    // constructor.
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
    // The container belongs to the project context; the pointer is good until
    // ProjectContext::Reset.
    p.container = &engine::ProjectContext::Run({&inputsInstaller, &Overrider(), &installer});
    // A constructor that throws gets no destructor call, so the context has to be reset here
    // before the failure goes on to the caller.
    try {
        TakeServices();
    } catch (...) {
        // A start that cannot be composed leaves no project context behind.
        engine::ProjectContext::Reset();
        throw;
    }
}

// Resolves at once what the accessors hand out. As bindings are made on first use, this is where
// these services and what they depend on come into being, and a binding that fails does so inside
// the constructor instead of in a running scene.
void AppStartup::TakeServices() {
    Parts& p = *_parts;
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
    p.instantiater = c.Resolve<PackInstantiater>();
}

// The order matters. The two forwarding objects are emptied first, so that nothing reaches the
// content or the transition system through them any more; then come the services held here, then
// the static ones, and the project context with its container goes last.
AppStartup::~AppStartup() {
    // The process-wide services go back to their first state, so that a later app starts anew.
    _parts->instantiater->Use(nullptr);
    _parts->transitions->Use(nullptr);
    // Null if ComposeMenu was never called or failed before making it.
    if (_parts->transitionSystem) _parts->transitionSystem->Dispose();
    // Let go here rather than with the other members, which are destroyed only after this body,
    // when the resets below are done.
    _parts->initializer.Reset();
    _parts->quickActions.reset();
    integrations::QuickActions::Reset();
    integrations::LocalQuickActionsPlatform::Reset();
    services::assets::AssetsSystem::Reset();
    integrations::Statistic::Reset();
    integrations::NotificationSystem::Reset();
    menu::entry::MenuScreens::Reset();
    menu::entry::MenuTemplates::Reset();
    integrations::LocalPushMessaging::Reset();
    foundation::ServiceContainer::SetInstance(nullptr);
    services::web::IpTools::Reset();
    services::web::PeriodicConnectionChecker::SetBasePingUrl("");
    services::web::NetworkReachability::Reset();
    services::Resources::Reset();
    services::device_data::SystemInfo::Reset();
    services::device_data::DeviceDataFactory::Reset();
    // Android is also the platform AppOptions starts with.
    foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::Android);
    foundation::AndroidUtils::Reset();
    core::development::Development::Reset();
    core::initiators::FirebaseServices::Reset();
    engine::ProjectContext::Reset();
}

// One object for the whole process, made at the first call. Instances must be prepared on it
// before an AppStartup is constructed, since the constructor hands it to the installers; later
// ones come too late for that app.
core::project::BindingsInstallerOverrider& AppStartup::Overrider() {
    static core::project::BindingsInstallerOverrider overrider;
    return overrider;
}

// The accessors that dereference a field do so without a check: TakeServices has filled those
// fields by the time the constructor returns. Transitions() reads one that is set later and checks
// it.
const core::startup::ServicesInitializationHandler& AppStartup::Handler() const { return *_parts->handler; }
services::remote_configs::IConfigsProvider& AppStartup::Configs() { return *_parts->configs; }
std::shared_ptr<services::remote_configs::IConfigsProvider> AppStartup::ConfigsProvider() const {
    return _parts->configs;
}
engine::Ref<services::scenes::SceneSystem> AppStartup::SceneSystem() const { return _parts->sceneSystem; }
std::shared_ptr<services::device_data::IDeviceData> AppStartup::DeviceData() const { return _parts->deviceData; }
std::shared_ptr<services::localization::ILocalizationSystem> AppStartup::Localization() const {
    return _parts->localization;
}
services::audio::AudioVolume& AppStartup::AudioVolume() { return *_parts->audioVolume; }
// Throws std::logic_error until ComposeMenu has made the templates.
flows::transitions::TransitionTemplates& AppStartup::Transitions() {
    if (!_parts->transitionTemplates) throw std::logic_error("The transitions are made with the menu");
    return *_parts->transitionTemplates;
}
engine::Ref<core::initialization::ServicesInitializer> AppStartup::Initializer() const { return _parts->initializer; }
MenuComposition& AppStartup::Menu() { return *_parts->menu; }
engine::Container& AppStartup::Container() { return *_parts->container; }
// Asked of the container at each call; it is not among the services TakeServices resolves.
std::shared_ptr<core::progress::ProgressSystem> AppStartup::Progress() const {
    return Get<core::progress::ProgressSystem>(*_parts->container);
}

// Speech practice between games, where the transition settings choose it: its videos are the pack's
// "speech_transition_<id>_<language code>", its sounds the reward and Tibo's invitation back.
void AppStartup::AddSpeechTransition(ContentScenes& content, engine::Container* transitionsParent,
                                     const flows::transitions::TransitionArt& art) {
    // ComposeMenu calls this between making the transition templates, to which the last step here
    // adds, and making the transition system that chooses among them.
    Parts& p = *_parts;
    flows::speech::SpeechTransitionViewSettings::Register();
    // The speech scene resolves from the transitions' container, so the volume and connection
    // checker are lent to it. Binding the project's own instances keeps it from getting a second
    // checker with a state of its own.
    transitionsParent->Bind<std::shared_ptr<integrations::ISystemVolume>>().FromInstance(
        Get<integrations::ISystemVolume>(*p.container));
    transitionsParent->Bind<services::web::IConnectionChecker>().FromInstance(
        p.container->Resolve<services::web::IConnectionChecker>());
    flows::speech::SpeechTransitionParts speech;
    speech.art = art;
    speech.parent = transitionsParent;
    auto& pack = content.Pack();
    // A pack without the sound leaves the part unset.
    if (pack.HasSound("win")) speech.winSound = pack.SoundClip("win");
    // Held from the start to the end in every language, and heard after a speech page only: read as
    // it plays, where decoded the three lines held 0.6 MiB all along.
    constexpr std::string_view Invitation = "Awesome_lets_go_back_to_the_game";
    // A language without a recording is left out, so the list may hold fewer entries than the
    // languages tried, or none.
    for (auto language : {services::localization::Language::English, services::localization::Language::Spanish,
                          services::localization::Language::Arabic}) {
        // The pack files its voices under a language code, so the enumerator's name is translated
        // first.
        auto code = PackAssetsLoader::LanguageCode(engine::EnumName(language));
        if (pack.HasVoice(Invitation, code))
            speech.invitation.push_back({language, pack.VoiceStream(Invitation, code)});
    }
    // A copy of the path, so that the loader depends on neither `content` nor this function's
    // locals.
    auto folder = pack.Folder();
    speech.loadVideo = [folder](std::string key) -> engine::Task<std::string> {
        // "Speech/Videos/<language>/<id>"
        std::string_view rest(key);
        const std::string_view prefix = flows::speech::SpeechTransitionScreenController::VideosFolder;
        // Finds the slash after the language. With the 13-character prefix "Speech/Videos" and the
        // key "Speech/Videos/English/7", the search starts at 14 and stops at 21; the language is
        // the 7 characters from 14 and the id is what follows 21. A key with nothing behind the
        // prefix gives npos.
        auto slash = rest.size() > prefix.size() + 1 ? rest.find('/', prefix.size() + 1) : std::string_view::npos;
        std::string code =
            slash == std::string_view::npos
                ? std::string()
                : PackAssetsLoader::LanguageCode(rest.substr(prefix.size() + 1, slash - prefix.size() - 1));
        // Without a slash, npos + 1 wraps round to 0 and the whole key lands in the file name.
        // That path is not used, as the code is then empty and the test below refuses the key.
        auto file =
            folder / "videos" / ("speech_transition_" + std::string(rest.substr(slash + 1)) + "_" + code + ".ogv");
        // A wrong prefix, a missing language or a missing file comes back as a failed task rather
        // than an exception from the call, so the caller meets it where it takes the result. The
        // file system is asked last, only for a well-formed key.
        if (!rest.starts_with(prefix) || code.empty() || !std::filesystem::is_regular_file(file))
            return engine::Task<std::string>::FromException(
                std::make_exception_ptr(std::runtime_error("The pack has no speech video under \"" + key + "\"")));
        return engine::Task<std::string>::FromResult(file.string());
    };
    // Its sounds play in the app's configured audio groups, read as each showing is built.
    p.transitionTemplates->Add(
        flows::speech::SpeechTransitionTemplate,
        [speech, configs = p.configs](engine::Scene& scene) -> engine::SceneObject& {
            // Each showing gets its own copy: the captured parts are const here, and the audio
            // settings are added for this showing alone. Without such settings in the configs they
            // stay unset.
            auto parts = speech;
            if (auto audio =
                    core::initialization::TryGetSettings<services::audio::AudioSettings>(*configs, "AudioSettings"))
                parts.audioSettings = *audio;
            return flows::speech::BuildSpeechTransition(scene, parts);
        });
}

// To be called once, after construction. The instantiater, the lessons and the menu's scene
// builder refer to `content`, and the lessons to `scenes`, so both must outlive them.
void AppStartup::ComposeMenu(ContentScenes& content, engine::SceneManager& scenes) {
    Parts& p = *_parts;
    // Until this call the project's bindings have an instantiater without content behind it.
    p.instantiater->Use(&content);
    p.transitionsParent->Bind<std::shared_ptr<flows::transitions::IAudioVolume>>().FromInstance(
        Get<flows::transitions::IAudioVolume>(*p.container));
    flows::transitions::TransitionArt art;
    art.fonts = p.fonts;
    art.content = p.content;
    art.localization = p.localization;
    // The window size from the options, 1280 by 720 unless --size says otherwise.
    art.screen = {p.options.width, p.options.height};
    // Takes the address of the container, so the bindings added to it below count for the
    // transitions as well.
    p.transitionTemplates =
        std::make_shared<flows::transitions::TransitionTemplates>(scenes, art, p.transitionsParent.Raw());
    // The activity report reads the games' progress as it is when the report is made.
    auto pack = p.content;
    p.transitionsParent->Bind<std::shared_ptr<core::activity_report::IActivityReportProvider>>().FromMethod(
        [pack](engine::Container&) { return menu::progress_report::MakeActivityReportProvider(pack); });
    // Passes a copy of the shared pointer, so the field stays filled for Localization().
    p.transitionsParent->Bind<std::shared_ptr<services::localization::ILocalizationSystem>>().FromInstance(
        std::shared_ptr<services::localization::ILocalizationSystem>(p.localization));
    p.transitionsParent->Bind<std::shared_ptr<menu::MenuStorage>>().FromInstance(p.menu->Storage());
    p.transitionsParent->Bind<std::shared_ptr<services::remote_configs::IConfigsProvider>>().FromInstance(
        std::shared_ptr<services::remote_configs::IConfigsProvider>(p.configs));
    // The builders below hold the container without owning it. Parts owns it and declares it
    // before the templates, so it is destroyed after them.
    auto* transitionsParent = p.transitionsParent.Raw();
    p.transitionTemplates->Add(menu::progress_report::ActivityReportTemplate,
                               [art, transitionsParent](engine::Scene& scene) -> engine::SceneObject& {
                                   return menu::progress_report::BuildActivityReport(scene, art, transitionsParent);
                               });
    p.transitionTemplates->Add(menu::progress_report::ShortProgressTemplate,
                               [art, transitionsParent](engine::Scene& scene) -> engine::SceneObject& {
                                   return menu::progress_report::BuildShortProgressReport(scene, art,
                                                                                          transitionsParent);
                               });
    AddSpeechTransition(content, transitionsParent, art);
    // Shares the template list filled above and chooses by the configs and the menu's conditions.
    p.transitionSystem =
        engine::New<flows::transitions::TransitionSystem>(p.configs, p.menu->Conditions(), p.transitionTemplates);
    // Project services that were given the AppTransitions object in their inputs reach the real
    // system from here on.
    p.transitions->Use(p.transitionSystem);
    p.lessons = std::make_unique<AppLessons>(*p.container, content, scenes);
    // The selectors stay in the lessons' ownership; the menu is given only their address.
    p.menu->UseVideoSelectors(&p.lessons->Selectors());
    // A raw pointer, so that the registered builder does not prolong the menu's life. The builder
    // runs whenever the scene is built, and the menu and `content` must still exist then.
    MenuComposition* menu = p.menu.get();
    core::scene_tools::SceneBuilders::Register(
        SceneKey::MenuScene, [menu, &content](engine::Scene& scene) { menu->BuildScene(scene, content); });
    // Gives the key a builder that adds nothing, so this scene comes up bare.
    core::scene_tools::SceneBuilders::Register(SceneKey::EmptyScene, [](engine::Scene&) {});
}

// Hands the start to the initialize scene, whose builder gets copies of the shared services.
void AppStartup::Begin(engine::SceneManager& scenes) {
    Parts& p = *_parts;
    // Filled by position: the values have to follow the order of the struct's fields, and a new
    // field in its middle shifts those after it.
    InitializeSceneParts parts{
        p.initializer, p.bus,  p.sceneSystem, p.configs,     p.audioVolume.get(),
        p.fonts,       p.pack, p.batchMode,   p.updateOffer, std::make_shared<core::onboarding::OnBoardingStorage>()};
    core::scene_tools::SceneBuilders::Register(SceneKey::InitializeScene,
                                               [parts](engine::Scene& scene) { BuildInitializeScene(scene, parts); });
    // The scene's name comes from the same key its builder is registered under, and the builder
    // has to be in place before the load asks for it.
    scenes.LoadScene(engine::EnumName(SceneKey::InitializeScene));
}

}  // namespace app
