#include "app/application.hpp"

#include "app/app_fonts.hpp"
#include "app/app_games.hpp"
#include "app/app_startup.hpp"
#include "app/content_scenes.hpp"
#include "app/reflected_types.hpp"
#include "app/scene_types.hpp"
#include "app/settings_keys/settings_key_table.hpp"
#include "app/views_checks.hpp"
#include "core/development/development.hpp"
#include "core/gallery/album_folder_plugin.hpp"
#include "core/milestones/milestones_system.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "core/progress/progress_system.hpp"
#include "core/rewards/reward_interfaces.hpp"
#include "core/scene_tools/scene_builders.hpp"
#include "core/scene_tools/scene_content.hpp"
#include "engine/container/container.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/core/log.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/application_events.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/storage/log_file.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/storage/storage_error.hpp"
#include "engine/storage/storage_reports.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/window/window.hpp"
#include "flows/transitions/transition_templates.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/reflection/reflection.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "foundation/time_tracking/time_tracker.hpp"
#include "games/elements/mascot/spine_extensions.hpp"
#include "games/elements/mascot/tibo_animation_recipes.hpp"
#include "games/framework/data/games_structure.hpp"
#include "games/framework/development/change_game_language_panel.hpp"
#include "games/framework/development/change_game_level_panel.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/launch/scene_game_starter.hpp"
#include "games/framework/scene/common_sounds.hpp"
#include "integrations/attribution/attribution_endpoints.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"
#include "integrations/native_popup/native_popup.hpp"
#include "integrations/speech/desktop_speech_recognition.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/entry/menu_ui_contexts.hpp"
#include "menu/game_selection/game_selection_screen.hpp"
#include "menu/game_selection/game_selectors.hpp"
#include "screens/config_checks/config_checks.hpp"
#include "screens/onboarding/learning_expectations_view.hpp"
#include "screens/onboarding/onboarding_skipper.hpp"
#include "services/assets/assets_system.hpp"
#include "services/localization/localization_system.hpp"
#include "services/scenes/release_process.hpp"
#include "services/web/http_client.hpp"
#include "ui/development/analytics_events.hpp"
#include "ui/development/bug_report.hpp"
#include "ui/development/configs_development_view.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/development_configurator.hpp"
#include "ui/development/development_panels.hpp"
#include "ui/development/development_services.hpp"
#include "ui/development/development_unlock_views.hpp"
#include "ui/development/localization_values_changer.hpp"
#include "ui/development/overlay_graphics_view.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/development/popup_test_panel.hpp"
#include "ui/development/progress_values_view.hpp"
#include "ui/information/modal_dialog.hpp"
#include "ui/layout/language_layout.hpp"

#include <malloc.h>

#include <cmath>
#include <future>
#include <mutex>
#include <optional>

#include <fmt/format.h>

namespace app {
namespace {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

// The paper colour behind everything (#FFF9EC).
constexpr glm::vec4 Paper{1.0f, 249 / 255.0f, 236 / 255.0f, 1.0f};
// How long a minimised app rests between its frames at most.
constexpr std::chrono::milliseconds MinimisedRest{100};

}  // namespace

struct Application::Parts {
    AppOptions options;
    Environment environment;
    std::filesystem::path dataFolder;
    engine::Ref<engine::ContentPack> content;
    std::unique_ptr<ContentScenes> contentScenes;
    // Order matters: later parts use earlier ones and are destroyed first.
    std::unique_ptr<engine::PreferenceStore> preferences;
    engine::Ref<engine::Window> window;
    engine::Ref<engine::FontLibrary> fonts;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::TweenSystem> tweens;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::EventSystem> events;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::RenderSystem> drawing;
    std::unique_ptr<AppStartup> startup;
    // What the developer panels are injected with.
    engine::Ref<engine::Container> developmentServices;
    // Keeps the render system's reading direction that of the app's language.
    std::optional<engine::ListenerId> readingDirection;
    std::unique_ptr<AppGames> games;
    std::shared_ptr<ui::information::ModalDialog> dialog;
    std::optional<engine::ListenerId> developmentLog;
    engine::Log::Sink previousSink;
    bool logInstalled = false;
    bool quit = false;
};

Application::Application(const AppOptions& options, const Environment& environment)
    : _parts(std::make_unique<Parts>()) {
    // A start that fails part way ends what it had begun, as closing the app would.
    try {
        Build(options, environment);
    } catch (...) {
        Release();
        throw;
    }
}

void Application::Build(const AppOptions& options, const Environment& environment) {
    Parts& p = *_parts;
    // One heap for every thread: pictures and sounds are decoded on worker threads and then kept
    // by the main one, and a heap of their own each would hold pages freed there for ever.
    mallopt(M_ARENA_MAX, 1);
    // Large blocks (pictures, their GPU copies in a software driver, decoded sounds) have pages of
    // their own, given back when freed. Left to itself the allocator moves them into the heap once
    // one is freed, where a scene's freed pictures lie as holes that the next scene's larger ones
    // do not fit: a change of scene then adds the new scene's pictures on top of the old's. Blocks
    // up to 128 KiB stay in the heap: a software GL driver takes and frees buffers of 64 KiB and a
    // header for the vertices of each frame, and with pages of their own each was mapped and
    // unmapped again, the unmapping stopping every one of the driver's threads to flush its view of
    // memory (a game whose belt moves in every frame spent a third of its main thread's time so).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    p.options = options;
    p.environment = environment;
    if (environment.seed != 0) foundation::RandomSeeds::Seed(environment.seed);
    DescribeReflectedTypes();
    // Scenes name their components in the process-wide registry, built anew for each application.
    engine::TypeRegistry::Global().Reset();
    RegisterSceneTypes(engine::TypeRegistry::Global());
    // A run starts with nothing of the last run's session: no scroll carried across a game, no
    // no-internet banner already shown, and its first level still to come.
    menu::game_selection::CategoryGameSelectionScreenAdapter::ResetSession();
    games::Game::ResetSession();

    p.dataFolder = engine::DataFolder::Resolve(options.dataFolder);
    try {
        // The folder holds a child's name and progress: the owner's alone.
        if (std::filesystem::create_directories(p.dataFolder))
            std::filesystem::permissions(p.dataFolder, std::filesystem::perms::owner_all);
        // Named as the app's while it holds nothing else, so that wiping the data never reaches a
        // folder that was given by mistake.
        ui::development::AppDataFolder::MarkIfEmpty(p.dataFolder);
        p.preferences = std::make_unique<engine::PreferenceStore>(p.dataFolder);
    } catch (const engine::StorageError& error) {
        throw std::runtime_error(fmt::format("cannot use the data folder {}: {}", p.dataFolder.string(), error.what()));
    } catch (const std::filesystem::filesystem_error& error) {
        throw std::runtime_error(
            fmt::format("cannot create the data folder {}: {}", p.dataFolder.string(), error.code().message()));
    }

    // The pack's indexes are read on a thread of their own while the window and its drawing
    // context are made: neither needs the other. So are, once the indexes are read, the games'
    // entries, which the menu is composed from, and the recipes of Tibo's composite poses, from the
    // pack's settings.
    const std::filesystem::path contentFolder =
        environment.contentFolder.empty() ? ProgramFolder() / "content" : environment.contentFolder;
    auto opening = engine::ContentPack::OpenAhead(contentFolder, {"GameEntry"});
    auto recipes = std::async(std::launch::async, [file = contentFolder / "settings.json"] {
        return std::make_shared<const games::mascot::TiboAnimationRecipes>(
            games::mascot::TiboAnimationRecipes::FromSettingsFile(file));
    });
    engine::WindowOptions windowOptions;
    windowOptions.size = {options.width, options.height};
    windowOptions.offscreen = environment.offscreen;
    p.window = engine::Window::Create(windowOptions);
    p.window->MakeCurrent();
    // The device's screen is the window: orientation requests turn it.
    foundation::ScreenUtils::BindWindow(p.window.Raw());
    p.fonts = LoadAppFonts();
    p.content = opening.Finish();
    games::mascot::TiboAnimationRecipes::Install(recipes.get());

    engine::Ref<engine::Clock> clock;
    if (environment.steppedClock)
        clock = engine::New<engine::SteppedClock>();
    else
        clock = engine::New<engine::SystemClock>();
    p.runtime = std::make_unique<engine::Runtime>(clock);
    // A still screen's loop sleeps until its next frame is due; what other threads hand the main
    // one wakes it.
    engine::SetFrameLoopWake([window = p.window.Raw()] { window->Wake(); });
    // Calls handed to the next frame (answers of the system's dialogs, results from other threads)
    // are run by the frame loop.
    foundation::NextFrameCall::Initialize();
    // The sounds that the menu, its lessons and every game play by key are decoded on the pack's
    // threads, and the rig of the transitions' Tibo read there, once the first frame is drawn: the
    // splash shows neither, and until then the pack's threads would share the heap's lock with what
    // builds that frame. The first cover takes the rig from there. The queue runs a call posted
    // while it drains in the next frame; once the frame loop is being taken down (it drains its
    // queue as it goes), nothing is read.
    p.runtime->MainThread().Post([this] {
        if (!_parts->runtime) return;
        _parts->runtime->MainThread().Post([this] {
            if (!_parts->runtime) return;
            engine::ContentPack& pack = *_parts->content;
            for (const auto& name : games::CommonSoundNames()) pack.PrefetchSound(name);
            pack.PrefetchSkeleton(flows::transitions::TransitionTemplates::TiboRig);
        });
    });
    p.scenes = std::make_unique<engine::SceneManager>(*p.runtime);
    p.tweens = std::make_unique<engine::TweenSystem>(*p.runtime);
    p.physics = std::make_unique<engine::PhysicsWorld>(*p.runtime);
    p.events = std::make_unique<engine::EventSystem>(*p.runtime, p.window.Raw());
    // The driver plays silently, on the frame clock; without a sound device the app does the same.
    p.audio = std::make_unique<engine::AudioSystem>(
        *p.runtime, environment.steppedClock ? engine::AudioOutput::Silent : engine::AudioOutput::Device);
    p.drawing = std::make_unique<engine::RenderSystem>(*p.runtime, *p.window);
    p.drawing->SetPictures(p.content.Raw());
    p.drawing->backgroundColor = Paper;
    // The driver draws only when it takes a picture.
    p.runtime->SetRendering(!environment.steppedClock);
    p.drawing->SetPresents(!environment.steppedClock);

    p.contentScenes = std::make_unique<ContentScenes>(p.content, p.fonts);
    core::scene_tools::SceneContent::Install(
        p.content, [this](engine::Scene& scene, std::string_view key, engine::SceneObject* parent) {
            return _parts->contentScenes->Load(scene, key, parent);
        });
    // Views named by key (the fader, the busy overlay) are the pack's templates.
    services::assets::AddressablesAssetsInstantiater::SetTemplates(
        {[pack = p.content](std::string_view key) { return pack->FindTemplate(key) != nullptr; },
         [this](engine::Scene& scene, std::string_view key, engine::SceneObject* parent) -> engine::SceneObject& {
             return _parts->contentScenes->Instantiate(scene, key, {}, parent);
         }});
    // Between two scenes the pack lets go of the pictures, sounds, rigs and data assets that the
    // scene left behind and nothing else holds.
    services::scenes::ReleaseResourcesOperation::AddUnloader(
        [this] { _parts->contentScenes->Assets().ReleaseUnused(); });
    InstallLog(p.dataFolder / "pello.log");
    foundation::PlayerPrefs::Use(p.preferences.get());
    // Stores and the outside services' outbox files live in the same data folder.
    foundation::PersistentData::SetFolder(p.dataFolder);
    foundation::AppInfo::SetClock(clock);
    foundation::TimeTrackingService::SetClock(clock);
    foundation::AppState::Initialize();
    // The developer log is on in development mode and in the driver, which reads it.
    foundation::DevLog::SetEnabled(environment.steppedClock || core::development::Development::SavedState());
    // The receiver hears the engine's links itself, the launch link first.
    if (options.link) integrations::EngineDeepLinkSource::SetLaunchUrl(*options.link);

    // Scenes are built by the module that owns them; the menu's over the pack's templates.
    using services::scenes::SceneKey;
    p.scenes->SetLoader([](engine::Scene& scene, const std::string& key) {
        core::scene_tools::SceneBuilders::Build(engine::ParseEnum<SceneKey>(key), scene);
    });
    // The system's dialogs and permission prompts are drawn by the app; the speech recognizer asks
    // through them, when this machine has a microphone and the recognizer's model.
    p.dialog =
        std::make_shared<ui::information::ModalDialog>(p.fonts, [window = p.window.Raw()] { return window->Size(); });
    integrations::AndroidNativePopupController::SetPresenter(p.dialog);
    integrations::DesktopSpeechRecognition::InstallIfAvailable(p.dialog);
    // The debug console draws nothing until development mode fills it; the bug report reaches it
    // through development mode.
    ui::development::DebugConsole::Install(
        std::make_shared<ui::development::DebugConsole>(p.fonts, [window = p.window.Raw()] { return window->Size(); }));
    core::development::Development::SetBugReporterSink([](std::function<void()> handler) {
        if (auto* console = ui::development::DebugConsole::Current()) console->SetBugReportHandler(std::move(handler));
    });
    p.startup = std::make_unique<AppStartup>(options, *p.content, p.fonts, p.dataFolder, false);
    // The UI's pictures with a reading side (a button's light stripe) face the way the text reads.
    auto followLanguage = [this] {
        auto localization = _parts->startup->Localization();
        _parts->drawing->SetRightToLeft(ui::layout::IsRightToLeft(localization->GetLanguage()));
    };
    p.readingDirection = p.startup->Localization()->LanguageChanged().Add(followLanguage);
    followLanguage();
    p.games = std::make_unique<AppGames>(*p.content, *p.contentScenes, *p.startup);
    AddDevelopmentTools();
    // A mode saved on at the last run takes effect before the first scene; the console's log is
    // kept only while the mode is on.
    core::development::Development::InitializeOnLoad();
    ui::development::EventsLogger::Initialize();
    ui::development::AnalyticsEventReceiver::Initialize();
    ui::development::ConsoleLog::App().Clear();
    ui::development::ConsoleLog::App().SetRecording(core::development::Development::Enabled());
    p.developmentLog = core::development::Development::OnEnableChanged().Add(
        [](bool on) { ui::development::ConsoleLog::App().SetRecording(on); });
    p.startup->ComposeMenu(*p.contentScenes, *p.scenes);
    if (options.scene) {
        // Started in a game's scene: its starter runs the start-up, then launches the game.
        auto key = engine::TryParseEnum<SceneKey>(*options.scene);
        if (!key || !core::scene_tools::SceneBuilders::Has(*key) || *key == SceneKey::InitializeScene)
            throw std::runtime_error(fmt::format("there is no scene '{}' in this build", *options.scene));
        p.startup->SceneSystem()->SetSceneLaunched(*key);
        p.scenes->LoadScene(engine::EnumName(*key));
    } else {
        p.startup->Begin(*p.scenes);
    }

    // The window stands for the phone's application life: it tells the process-wide listeners too.
    p.window->CloseRequested.Add([this] {
        if (!_parts->quit) engine::ApplicationEvents::Quitting().Raise();
        _parts->quit = true;
    });
    // The display gone, the process ends once this returns (Window::DisplayLost): what is set and
    // queued reaches the disk first.
    p.window->DisplayLost.Add([this] {
        engine::Log::Error("the display went away: the app ends");
        if (_parts->preferences) _parts->preferences->Flush();
        engine::FileWriter::Shared().Flush();
    });
    p.window->Paused.Add([this] {
        _parts->runtime->SetRendering(false);
        engine::ApplicationEvents::PauseChanged().Raise(true);
        engine::ApplicationEvents::FocusChanged().Raise(false);
    });
    p.window->Resumed.Add([this] {
        _parts->runtime->SetRendering(!_parts->environment.steppedClock);
        engine::ApplicationEvents::FocusChanged().Raise(true);
        engine::ApplicationEvents::PauseChanged().Raise(false);
    });
}

namespace {

// The menu's controller when the menu scene is open.
menu::entry::EntryMenuController* OpenMenu() {
    if (!engine::SceneManager::Exists()) return nullptr;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        if (auto* menu = scene->FindObjectOfType<menu::entry::EntryMenuController>()) return menu;
    return nullptr;
}

// A service of the project handed to the developer tools, found when a tool first asks for it.
template <class T>
void ShareWithTools(engine::Container& tools, AppStartup& startup) {
    tools.Bind<std::shared_ptr<T>>().FromMethod(
        [&startup](engine::Container&) { return startup.Container().Resolve<std::shared_ptr<T>>(); });
}

}  // namespace

// The developer options of the whole app, kept across scenes; they reach the debug console while
// development mode is on.
void Application::AddDevelopmentTools() {
    namespace dev = ui::development;
    Parts& p = *_parts;
    auto screen = [window = p.window.Raw()] { return window->Size(); };
    auto deviceData = p.startup->DeviceData();
    dev::RegisterDevelopmentPanels(p.fonts, screen, deviceData);
    games::ChangeGameLevelPanel::Register(p.fonts, screen);
    games::ChangeGameLanguagePanel::Register(p.fonts, screen);
    screens::onboarding::LearningExpectationsDevelopmentView::Register(p.fonts, screen);
    games::ChangeGameLevelPanel::AddToGameScenes();
    auto& object = p.scenes->ActiveScene().CreateObject("DevelopmentTools");
    p.scenes->DontDestroyOnLoad(object);
    auto& tools = object.AddComponent<dev::DevelopmentConfigurator>();
    tools.DontDestroyable = true;
    p.developmentServices = engine::New<engine::Container>("Development");
    p.developmentServices->Bind<std::shared_ptr<services::remote_configs::IConfigsProvider>>().FromInstance(
        p.startup->ConfigsProvider());
    p.developmentServices->Bind<std::shared_ptr<services::localization::ILocalizationSystem>>().FromInstance(
        p.startup->Localization());
    // The popup tester shows its popup in the menu's screens; a game has none.
    auto uiContext = std::make_shared<dev::DevelopmentUiContext>();
    uiContext->current = []() -> ui::core::IUIContext* {
        auto* menu = OpenMenu();
        return menu ? menu->MainContext() : nullptr;
    };
    uiContext->authentication = []() -> ui::core::IUIContext* {
        auto* menu = OpenMenu();
        return menu ? menu->AuthenticationContext() : nullptr;
    };
    uiContext->preview = [](engine::SceneObject&, engine::SceneObject& popups) -> std::shared_ptr<ui::core::UIContext> {
        auto* menu = OpenMenu();
        return menu ? menu->MakePreviewContext(engine::Handle<engine::SceneObject>(&popups)) : nullptr;
    };
    p.developmentServices->Bind<std::shared_ptr<dev::DevelopmentUiContext>>().FromInstance(uiContext);
    ShareWithTools<core::milestones::IMilestonesSystem>(*p.developmentServices, *p.startup);
    ShareWithTools<core::profiles::IProfilesManager>(*p.developmentServices, *p.startup);
    ShareWithTools<core::progress::ProgressSystem>(*p.developmentServices, *p.startup);
    ShareWithTools<core::onboarding::OnBoardingStorage>(*p.developmentServices, *p.startup);
    p.developmentServices->Bind<std::shared_ptr<dev::DevelopmentTexts>>().FromMethod(
        [startup = p.startup.get()](engine::Container&) {
            return std::make_shared<dev::DevelopmentTexts>(dev::DevelopmentTexts{
                startup->Container().Resolve<std::shared_ptr<services::localization::DescriptorList>>()});
        });
    ShareWithTools<integrations::AppsFlyerEndpoints>(*p.developmentServices, *p.startup);
    ShareWithTools<core::rewards::IRewardSystem>(*p.developmentServices, *p.startup);
    ShareWithTools<core::rewards::IRewardDistributor>(*p.developmentServices, *p.startup);
    ShareWithTools<core::gallery::IGalleryProvider>(*p.developmentServices, *p.startup);
    // The overlay panel picks its picture from this machine's gallery, in the developer panels' list.
    p.developmentServices->Bind<std::shared_ptr<core::gallery::IGalleryPlugin>>().FromMethod(
        [startup = p.startup.get()](engine::Container&) {
            auto plugin = startup->Container().Resolve<std::shared_ptr<core::gallery::AlbumFolderPlugin>>();
            plugin->SetChooser(&dev::PicturePickerPanel::Choose);
            return std::shared_ptr<core::gallery::IGalleryPlugin>(plugin);
        });
    auto games = std::make_shared<dev::DevelopmentGames>();
    games->ids = [startup = p.startup.get()] {
        std::vector<std::string> ids;
        auto structure = startup->Container().Resolve<std::shared_ptr<games::IGamesStructureProvider>>();
        for (const auto& game : structure->Structure().GamesData()) ids.push_back(game->GameId());
        return ids;
    };
    p.developmentServices->Bind<std::shared_ptr<dev::DevelopmentGames>>().FromInstance(games);
    // The consistency checks build the views the settings name from the pack, under an inactive
    // root of the tools' own.
    auto& viewsChecksRoot = object.GetScene().CreateObject("ConfigsViewsChecks", &object);
    viewsChecksRoot.SetActive(false);
    auto viewsChecks = MakeViewsChecksFactories(
        {p.contentScenes.get(), engine::Ref<engine::Container>(&p.startup->Container()), p.fonts,
         p.startup->Localization(), engine::Handle<engine::SceneObject>(&viewsChecksRoot)});
    p.developmentServices->Bind<screens::config_checks::CheckViewFactories>().FromInstance(viewsChecks);
    p.developmentServices->Bind<dev::ConfigsTestsFactory>().FromInstance(
        dev::ConfigsTestsFactory{[viewsChecks](std::shared_ptr<services::remote_configs::IConfigsProvider> provider) {
            auto checks = std::make_shared<screens::config_checks::ConfigsTestsInvoker>(AppSettingsKeyTable());
            checks->Construct(std::move(provider));
            checks->SetViewFactories(viewsChecks);
            return std::static_pointer_cast<dev::IDevelopmentFeature>(checks);
        }});
    tools.Construct(*p.developmentServices);
    auto quit = [window = p.window.Raw()] { window->CloseRequested.Raise(); };
    tools.developmentOptions = {
        {"Device info", "Device", false, std::make_shared<dev::PanelInvoker>("DeviceInfo")},
        {"Analytics events", "Device", false, std::make_shared<dev::PanelInvoker>("AnalyticsEvents")},
        {"Push notification", "Device", false, std::make_shared<dev::PanelInvoker>("FakeNotification")},
        {"Configs", "Configs", false, std::make_shared<dev::PanelInvoker>("Configs")},
        {"Configs tests", "Configs", false,
         std::make_shared<screens::config_checks::ConfigsTestsInvoker>(AppSettingsKeyTable())},
        {"Language", "Localization", false, std::make_shared<dev::PanelInvoker>("ChangeLanguage")},
        {"Texts", "Localization", false, std::make_shared<dev::PanelInvoker>("LocalizationValues")},
        {"Popup", "Screens", false, std::make_shared<dev::PanelInvoker>("PopupTest")},
        {"Skip onboarding", "Screens", false, std::make_shared<screens::onboarding::OnboardingSkipper>()},
        {"Signed in", "Screens", false, std::make_shared<dev::PanelInvoker>("SignInSuccess")},
        {"Surveys", "Screens", false, std::make_shared<dev::PanelInvoker>("WindowInvoker")},
        {"Overlay picture", "Screens", false, std::make_shared<dev::PanelInvoker>("OverlayGraphics")},
        {"Web log", "Backend", false, std::make_shared<dev::WebLogEnabler>()},
        {"Levels completed", "Data", false, std::make_shared<dev::PanelInvoker>("ProgressValues")},
        {"Stickers", "Data", false, std::make_shared<dev::PanelInvoker>("RewardValues")},
        {"Milestones", "Data", false, std::make_shared<dev::PanelInvoker>("MilestoneValues")},
        {"Learning expectations", "Data", false, std::make_shared<dev::PanelInvoker>("LearningExpectations")},
        {"Conversion data", "Data", false, std::make_shared<dev::PanelInvoker>("ConversionData")},
        {"Clear data", "Data", false,
         std::make_shared<dev::DataCleaner>([] { return foundation::PersistentData::Folder(); })},
        {"Clear user id", "Data", false, std::make_shared<dev::UidCleaner>(deviceData, quit)},
    };
    tools.customOptionDefinitions = {{false, std::make_shared<dev::BackendEnvironmentSwitcher>()}};
}

Application::~Application() { Release(); }

void Application::Release() noexcept {
    Parts& p = *_parts;
    // An open dialog is closed without an answer, then the scenes go, while the systems their
    // components talk to still exist.
    integrations::NativePopup::Reset();
    integrations::SpeechRecognition::Reset();
    p.dialog.reset();
    if (p.developmentLog) core::development::Development::OnEnableChanged().Remove(*p.developmentLog);
    ui::development::EventsLogger::Reset();
    ui::development::AnalyticsEventReceiver::Reset();
    ui::development::DebugConsole::Uninstall();
    ui::development::DevelopmentUnlockViews::Reset();
    ui::development::DevelopmentPanels::Reset();
    p.scenes.reset();
    p.games.reset();
    // The launcher of a game left playing goes with its app, not with a later app's first menu.
    menu::game_selection::LaunchedGame::Release();
    if (p.startup && p.readingDirection) p.startup->Localization()->LanguageChanged().Remove(*p.readingDirection);
    p.startup.reset();
    // Web transfers end before the frame loop they answer to.
    services::web::HttpClient::Shutdown();
    core::scene_tools::SceneBuilders::Reset();
    core::scene_tools::SceneContent::Reset();
    services::assets::AddressablesAssetsInstantiater::ResetTemplates();
    services::scenes::ReleaseResourcesOperation::ResetUnloaders();
    p.contentScenes.reset();
    p.drawing.reset();
    p.audio.reset();
    p.events.reset();
    p.physics.reset();
    p.tweens.reset();
    foundation::NextFrameCall::Reset();
    engine::SetFrameLoopWake({});
    p.runtime.reset();
    games::mascot::SpineExtensions::Reset();
    games::mascot::TiboAnimationRecipes::Uninstall();
    games::SceneGameStarter::ResetLaunch();
    p.content.Reset();
    p.fonts.Reset();
    foundation::ScreenUtils::Reset();
    foundation::ScreenUtils::BindWindow(nullptr);
    p.window.Reset();
    engine::ReleaseQueue::Drain();
    foundation::AppState::Unload();
    foundation::TimeTrackingService::Reset();
    foundation::AppInfo::Reset();
    // The marked classes' process-wide state goes back to its first state, and with it the launch
    // link, so that a later app (or a test) starts anew whatever ran before it.
    try {
        foundation::StaticContextUtils::ResetStaticValues();
    } catch (const std::exception& error) {
        engine::Log::Error("a static reset failed: {}", error.what());
    }
    foundation::ReflectionRegistry::Reset();
    integrations::EngineDeepLinkSource::SetLaunchUrl("");
    foundation::PlayerPrefs::Use(nullptr);
    // Every store has saved by now; what they wrote reaches the disk before the app ends.
    engine::FileWriter::Shared().Flush();
    foundation::PersistentData::SetFolder(std::nullopt);
    p.preferences.reset();
    // What this run found damaged is told to its own crash reports, not a later run's.
    engine::StorageReports::Reset();
    if (p.logInstalled) engine::Log::SetSink(std::move(p.previousSink));
    p.logInstalled = false;
}

void Application::InstallLog(const std::filesystem::path& file) {
    // Lines go to stderr as before and to the data folder's log, both plain text: the log's colour
    // and style tags are for rich-text views.
    auto out = std::make_shared<engine::LogFile>(file);
    auto lock = std::make_shared<std::mutex>();
    _parts->logInstalled = true;
    _parts->previousSink = engine::Log::SetSink([out, lock](engine::LogLevel level, std::string_view text) {
        static constexpr std::string_view Levels[] = {"", "warning: ", "error: ", "error: "};
        auto prefix = Levels[static_cast<int>(level)];
        auto plain = foundation::StripLogMarkup(text);
        // The debug console's log, masked as it is written, for the testers' bug reports.
        static constexpr foundation::LogType ConsoleLevels[] = {foundation::LogType::Log, foundation::LogType::Warning,
                                                                foundation::LogType::Error,
                                                                foundation::LogType::Exception};
        ui::development::ConsoleLog::App().Add(ConsoleLevels[static_cast<int>(level)], plain);
        std::lock_guard guard(*lock);
        fmt::print(stderr, "{}{}\n", prefix, plain);
        out->Write(fmt::format("{}{}", prefix, plain));
    });
}

int Application::Run() {
    while (RunFrame()) {
    }
    return 0;
}

bool Application::RunFrame() {
    Parts& p = *_parts;
    if (p.quit) return false;
    if (p.window->IsMinimised()) {
        p.window->WaitForEvents(MinimisedRest);
    } else if (p.runtime->ScreenStill() && !p.runtime->IsStepped()) {
        // Nothing moved in the last frame: asleep until the next one is due, or a touch comes.
        double wait = p.runtime->NextFrameDue() - p.runtime->GetClock().Seconds();
        if (wait > 0) p.window->WaitForEvents(std::chrono::milliseconds(int64_t(std::ceil(wait * 1000))));
    }
    p.window->PollEvents();
    p.runtime->Frame();
    return !p.quit;
}

void Application::Step(float seconds, bool draw) {
    Parts& p = *_parts;
    p.window->PollEvents();
    p.runtime->Step(seconds);
    // On the stepped clock a frame lasts no real time: a web answer on its way is given a moment
    // to arrive, so that what the app does never depends on how fast the machine steps.
    if (services::web::HttpClient::Running() > 0 && p.runtime->MainThread().Pending() == 0)
        services::web::HttpClient::WaitForPosted(std::chrono::milliseconds(2));
    if (draw && p.window->CanDraw()) p.drawing->Render();
}

engine::Image Application::Screenshot() {
    Parts& p = *_parts;
    p.window->MakeCurrent();
    p.drawing->Render();
    return p.drawing->GetRenderer().ReadScreen(p.window->Size());
}

LiveStats Application::Stats() const {
    const Parts& p = *_parts;
    return {engine::Object::LiveCount(), p.runtime->Tasks().WaitingCount(), p.tweens->ActiveCount(),
            engine::RenderStats::TextureMiB()};
}

engine::Window& Application::GetWindow() { return *_parts->window; }
engine::Runtime& Application::GetRuntime() { return *_parts->runtime; }
engine::SceneManager& Application::Scenes() { return *_parts->scenes; }
engine::ContentPack& Application::Content() { return *_parts->content; }
ContentScenes& Application::SceneContent() { return *_parts->contentScenes; }
const AppOptions& Application::Options() const noexcept { return _parts->options; }
AppStartup& Application::Startup() { return *_parts->startup; }

}  // namespace app
