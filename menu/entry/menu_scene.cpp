/*
 * Builds the menu scene and runs its life from composition to teardown. BuildMenuScene creates the
 * camera, audio and screen root, then hands the services to the entry controller, which at once
 * composes the container, view factory, both UI contexts, music and launcher. Opening the first
 * screen waits for two things in either order: the component's start and the scene system's
 * arguments. After that the process-wide listeners receive both contexts, and they are told to let
 * go before teardown takes the contexts apart.
 */
#include "menu/entry/menu_scene.hpp"

#include "menu/entry/menu_templates.hpp"
#include "ui/tools/localized_text.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "core/printables/printables_progress.hpp"
#include "engine/container/injection.hpp"
#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/device_data/system_info.hpp"

#include <algorithm>

namespace menu::entry {
namespace {

using ui::core::ScreenType;

// A static inside a function is built on first use, so listeners can be added before any menu
// scene exists, and the list carries over from one menu scene to the next.
std::vector<std::shared_ptr<IMenuContextsListener>>& Listeners() {
    static std::vector<std::shared_ptr<IMenuContextsListener>> listeners;
    return listeners;
}

// Colour channels run from 0 to 1: 249 / 255 is about 0.976 and 236 / 255 about 0.925.
constexpr glm::vec4 Paper{1.0f, 249 / 255.0f, 236 / 255.0f, 1.0f};
// Half of the visible height, so the camera shows 7.2 world units from bottom to top.
constexpr float ViewHalfHeight = 3.6f;

// The "from" argument of a scene load: a (key, value) pair of strings, in either form the scene
// system hands on.
std::optional<std::optional<std::string>> FromArgument(const services::scenes::SceneArguments& args) {
    // The outer optional tells "no arguments at all" from "arguments without a source". An empty
    // list gives nullopt and the default source stays; a list holding ("from", "link") gives
    // "link"; a list with other entries gives an empty inner optional, which InitializeSceneAsync
    // turns into an empty string.
    if (args.empty()) return std::nullopt;
    for (const auto& arg : args) {
        if (const auto* pair = std::any_cast<std::pair<std::string, std::string>>(&arg); pair && pair->first == "from")
            return std::optional<std::string>(pair->second);
        // A value under the right key that is not a std::string is skipped and the search goes on.
        if (const auto* pair = std::any_cast<std::pair<std::string, std::any>>(&arg); pair && pair->first == "from")
            if (const auto* text = std::any_cast<std::string>(&pair->second)) return std::optional<std::string>(*text);
    }
    return std::optional<std::string>();
}

// The context as a shared interface that holds the context for as long as it lives.
template <class T>
std::shared_ptr<ui::core::IUIContext> Shared(const engine::Ref<T>& context) {
    // The deleter destroys nothing; its captured Ref keeps the context alive and lets go when the
    // shared_ptr's control block is freed. Ownership therefore stays with the reference count, and
    // disposing stays with the controller.
    return std::shared_ptr<ui::core::IUIContext>(context.Raw(), [context](ui::core::IUIContext*) {});
}

}  // namespace

// Null and already listed listeners are ignored, so adding one twice still brings one call per
// menu entry.
void MenuContextsListeners::Add(std::shared_ptr<IMenuContextsListener> listener) {
    if (listener && std::find(Listeners().begin(), Listeners().end(), listener) == Listeners().end())
        Listeners().push_back(std::move(listener));
}
void MenuContextsListeners::Remove(const std::shared_ptr<IMenuContextsListener>& listener) {
    std::erase(Listeners(), listener);
}
// Hands out the live list, not a copy. The controller loops over it while calling listeners, so a
// listener must not add or remove entries from inside its callback.
const std::vector<std::shared_ptr<IMenuContextsListener>>& MenuContextsListeners::All() { return Listeners(); }
void MenuContextsListeners::Reset() { Listeners().clear(); }

TemplateViewFactory::TemplateViewFactory(game_selection::TemplateInstantiator instantiate,
                                         engine::Ref<engine::Container> container, engine::SceneObject& root,
                                         std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : _instantiate(std::move(instantiate)),
      _container(std::move(container)),
      _root(&root),
      _localization(std::move(localization)) {}

// Makes the view's object, injects it, gives texts their localization and then looks up the wanted
// component. A root that is null or destroyed is replaced by the menu's own screen root; if that
// is gone too, it throws.
engine::Component* TemplateViewFactory::CreateView(const std::string& key, engine::SceneObject* root,
                                                   const ui::core::ViewLookup& lookup) {
    if (key.empty()) throw std::invalid_argument("key can`t be null or empty, for create " + lookup.typeName);
    if (!root || root->IsDestroyed()) root = _root.TryGet();
    if (!root) throw std::logic_error("The menu's screen root is gone");
    // Templates built in code come first; a null result passes the key on to the instantiator.
    auto* built = MenuTemplates::Build(key, *root);
    auto& made = built ? *built : _instantiate(key, *root);
    // Recorded before the lookup below can throw, so Dispose also destroys an object whose view
    // was not found.
    _made.emplace_back(&made);
    // Injection runs before the texts are visited: a text it has already constructed is then left
    // alone by the IsConstructed test.
    if (_container) _container->InjectTree(made);
    // Texts whose key a screen sets in code, and that follow the language's font and direction.
    if (_localization)
        for (auto* text : made.GetComponentsInChildren<ui::tools::LocalizedText>(true))
            if (!text->IsConstructed()) text->Construct(_localization);
    auto* view = lookup.find(made);
    if (!view) throw std::logic_error("View '" + key + "' with type '" + lookup.typeName + "' not found.");
    return view;
}

// The handles may outlive their objects, so those gone or already queued for destruction are
// skipped. Clearing the list makes a second call harmless.
void TemplateViewFactory::Dispose() {
    for (auto& made : _made)
        if (auto* object = made.TryGet(); object && !object->IsDestroyQueued()) object->Destroy();
    _made.clear();
}

// Composes immediately, so services, root and audio must be complete here; the start of the
// component relies on the launcher made in this call.
void EntryMenuController::Construct(MenuSceneServices services, engine::Handle<engine::SceneObject> screensRoot,
                                    engine::Handle<core::audio::AudioController> audio) {
    _services = std::move(services);
    _screensRoot = screensRoot;
    _audio = audio;
    Compose();
}

// Creates the parts in order of need: container and view factory, triggers, game selection,
// accounts' context, main context, then what listens to the main one. The menu storage, configs,
// profiles, onboarding and selection provider are dereferenced without a test, so they must be
// set.
void EntryMenuController::Compose() {
    auto& s = _services;
    _container = engine::New<engine::Container>("Menu");
    _viewFactory =
        std::make_shared<TemplateViewFactory>(s.instantiate, _container, _screensRoot.Get(), s.sharedLocalization);
    // Registered screens make their views under the screen root too.
    _container->Bind<std::shared_ptr<ui::core::IViewFactory>>().FromInstance(
        std::shared_ptr<ui::core::IViewFactory>(_viewFactory));
    // Registered screens take the menu's services from here.
    _container->Bind<MenuSceneServices>().FromInstance(s);
    _triggers = std::make_shared<ui::invokers::TriggerScreenInvokeMediator>();
    // Starts with an empty list of invokers, so the mediator can be bound and passed on before any
    // rule is known.
    _triggers->Initialize(std::make_shared<std::vector<std::shared_ptr<ui::invokers::ITriggerScreenInvoker>>>());
    _container->Bind<std::shared_ptr<ui::invokers::ITriggerScreenInvoker>>().FromInstance(
        std::shared_ptr<ui::invokers::ITriggerScreenInvoker>(_triggers));

    game_selection::GameSelectorsServices selectors;
    selectors.gamesStructure = s.gamesStructure;
    selectors.launcherFactory = s.launcherFactory;
    selectors.selectionProvider = s.selectionProvider;
    selectors.downloads = s.downloads;
    selectors.helpersSettings = s.helpersSettings;
    selectors.videoSelectors = s.videoSelectors;
    selectors.instantiate = s.instantiate;
    selectors.texts = s.texts;

    game_selection::GameSelectionScreenServices screen;
    screen.viewFactory = _viewFactory;
    screen.model =
        engine::New<game_selection::CategoryGameSelectionScreenModel>(*s.configs, *s.profiles, *s.selectionProvider);
    screen.menuStorage = s.menuStorage;
    screen.selectors = std::make_shared<game_selection::GameSelectorsFactory>(std::move(selectors));
    screen.rows = std::make_shared<game_selection::GamesCategoryViewFactory>(s.instantiate);
    screen.configs = s.configs;
    screen.downloads = s.downloads;
    screen.localization = s.localization;
    screen.gamesStorage = s.gamesStorage;
    screen.childrenData = s.childrenData;
    screen.connection = s.connection;
    // A plain pointer; the controller's _triggers member keeps the mediator alive behind it.
    screen.triggers = _triggers.get();
    screen.bridge = engine::New<flows::bridge_screens::BridgeScreenAdapter>(_viewFactory);
    // The main context takes the game selection in its constructor, so it does not exist yet here.
    // Looking it up at call time breaks that circle, and the answer is false until the context is
    // made.
    screen.isScreenAvailable = [this](ScreenType type) { return _mainContext && _mainContext->HasScreen(type); };
    screen.texts = s.texts;
    _gameSelection = engine::New<game_selection::CategoryGameSelectionScreenAdapter>(std::move(screen));

    if (s.authentication) _container->Bind<integrations::IAuthenticationService>().FromInstance(s.authentication);
    // The accounts' context first: the main context's screens open it (the profiles' sign-in).
    _authContext = engine::New<AuthenticationUIContext>(*_container, _screensRoot);
    // Both contexts are bound under the same interface type; the id keeps this one apart from the
    // main context, bound without one below.
    _container->Bind<std::shared_ptr<ui::core::IUIContext>>()
        .FromInstance(Shared(_authContext))
        .WithId(std::string(AuthenticationUIContext::ContainerId));
    _mainContext = engine::New<MenuUIContext>(*_container, _gameSelection, _screensRoot);
    // Flows ask the main context for policies and the like, the accounts' one for signing in.
    _container->Bind<std::shared_ptr<ui::core::IUIContext>>().FromInstance(Shared(_mainContext));
    _music = engine::New<MenuBackgroundMusicPlayer>(_audio.Get(), *_mainContext);
    // Listening begins before EntryAsync opens the first screen, so that screen's change can
    // already start the tune.
    _music->Initialize();
    _container->Bind<MenuBackgroundMusicPlayer>().FromInstance(_music);
    // Screens that play a sound of their own (a question's count-down) play it through the menu's audio.
    _container->Bind<engine::Handle<core::audio::AudioController>>().FromInstance(_audio);
    _container->Bind<MenuContextReference>().FromInstance(engine::New<MenuContextReference>(*_mainContext));
    // The printables programme's memory, for the life of the menu: the container disposes it.
    _container->Bind<core::printables::PrintablesProgressManager>()
        .FromMethod([](engine::Container&) -> engine::Ref<core::printables::PrintablesProgressManager> {
            return engine::New<core::printables::PrintablesProgressManager>(
                foundation::AppInfo::Clock(), services::device_data::SystemInfo::Facts().currentCulture);
        })
        .AsSingle();
    _launcher = engine::New<FirstScreenLauncher>(*s.menuStorage, _triggers.get(), *s.onBoarding, s.reviewRedirect);
    // With one of the three missing, both members stay null, which OnDestroyed allows for.
    if (s.conditions && s.windowConditions && s.triggerConditions) {
        _transitions = std::make_unique<ui::invokers::UIContextTransitionScreenInvokeMediator>();
        _invokers = std::make_unique<ScreenInvokersInitiator>(s.windowConditions, s.triggerConditions, s.conditions,
                                                              *s.configs, *_triggers, *_transitions);
        // The lambda uses _mainContext without a null test, which holds because teardown resets
        // _invokers before it resets the context.
        _invokers->Initialize(Shared(_mainContext), [this](ScreenType type) { return _mainContext->HasScreen(type); });
    }
}

// Throws before Construct and again after OnDestroyed, since the container is null at both times.
// The returned pointer keeps the context object alive, but the context is built on this menu's
// container, which is disposed with the menu.
std::shared_ptr<MenuPreviewUIContext> EntryMenuController::MakePreviewContext(
    engine::Handle<engine::SceneObject> screensRoot) {
    if (!_container) throw std::logic_error("The menu is not composed");
    auto context = engine::New<MenuPreviewUIContext>(*_container, screensRoot);
    return std::shared_ptr<MenuPreviewUIContext>(context.Raw(), [context](MenuPreviewUIContext*) {});
}

engine::Task<> EntryMenuController::InitializeSceneAsync(services::scenes::SceneArguments args) {
    // Without arguments the source stays FirstScreenLauncher::MainSource.
    if (auto from = FromArgument(args)) _firstScreenFrom = from->value_or("");
    // Set last, because this flag lets the waiting EntryAsync go on with the source chosen above.
    _sceneInitialized = true;
    co_return;
}

// Nothing awaits the entry; it runs on by itself across frames.
void EntryMenuController::OnStarted() { EntryAsync().Forget(); }

engine::Task<> EntryMenuController::EntryAsync() {
    while (!_sceneInitialized) co_await engine::NextFrame();
    // The game that led here has handed over to the menu.
    game_selection::LaunchedGame::Release();
    // Read after the wait, so the source from the scene's arguments is the one passed to the first
    // screen.
    ui::core::ScreenData data(_firstScreenFrom);
    _launcher->Initialize(*_mainContext, *_authContext, data);
    _entered = true;
    // Listeners get the contexts after the launcher has run, so whatever they open comes on top of
    // a menu already entered.
    for (const auto& listener : MenuContextsListeners::All()) listener->RegisterUIContext(*_mainContext, *_authContext);
    _registered = true;
}

// Takes the menu down from its users to what they use. The null tests cover a component that was
// never constructed, and the flag keeps listeners from being told of an end when they were never
// told of a start.
void EntryMenuController::OnDestroyed() {
    if (_registered)
        for (const auto& listener : MenuContextsListeners::All()) listener->UnregisterUIContext();
    _registered = false;
    // The initiator was given the transitions by reference, so it is destroyed before they are.
    if (_transitions) _transitions->Dispose();
    _invokers.reset();
    _transitions.reset();
    if (_triggers) _triggers->Initialize(nullptr);
    // Must come before the main context is disposed and released: the player removes its listener
    // from that context.
    if (_music) _music->Dispose();
    _launcher.Reset();
    if (_authContext) _authContext->Dispose();
    if (_mainContext) _mainContext->Dispose();
    // The contexts are disposed first, while the objects made for their views still exist; the
    // container follows last.
    if (_viewFactory) _viewFactory->Dispose();
    if (_container) _container->Dispose();
    _gameSelection.Reset();
    _mainContext.Reset();
    _authContext.Reset();
    _music.Reset();
    _container.Reset();
}

// Reads the tune, sounds, settings and localization from the services before moving them into the
// controller at the end; a read after that move would find emptied members.
void BuildMenuScene(engine::Scene& scene, MenuSceneServices services) {
    auto& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0, 0, -10});
    auto& view = camera.AddComponent<engine::SceneCamera>();
    view.SetOrthographicSize(ViewHalfHeight);
    view.clearColor = Paper;

    auto& audioObject = scene.CreateObject("Audio");
    auto audioComponent = engine::New<core::audio::AudioController>();
    auto& audio = *audioComponent;
    auto storage = engine::New<core::audio::SceneAudioStorage>();
    // The same key that MenuBackgroundMusicPlayer asks for as BackgroundMusicKey; the two have to
    // stay equal for the tune to be found.
    core::audio::SoundDescriptor tune{engine::EnumKey(MenuAudioEnum::Background_Music_0)};
    tune.clip = services.menuTune;
    storage->SoundDescriptors.push_back(tune);
    audio.sceneAudioData.push_back(storage);
    if (services.commonSounds) audio.sceneAudioData.push_back(services.commonSounds);
    audio.audioSettings = services.audioSettings;
    audio.Construct(services.sharedLocalization);
    // Its scene data is read when it is created.
    audioObject.AttachComponent(audioComponent, false);
    audio.Awaken();

    auto& screens = scene.CreateObject("Screens");
    screens.AddComponent<engine::RectTransform>();
    screens.AddComponent<engine::Canvas>().mode = engine::CanvasMode::Overlay;
    auto& scaler = screens.AddComponent<engine::CanvasScaler>();
    // 720 units high in landscape (the child's screens) and 720 wide in portrait (the parents').
    scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
    // Scaling by the shorter side, a 1920x1080 screen gets 1080 / 720 = 1.5, and so does
    // 1080x1920, which leaves a canvas of 720 by 1280 units in portrait.
    scaler.referenceResolution = {1280, 720};

    auto& menu = scene.CreateObject("Menu");
    auto& controller = menu.AddComponent<EntryMenuController>();
    controller.Construct(std::move(services), engine::Handle<engine::SceneObject>(&screens),
                         engine::Handle<core::audio::AudioController>(&audio));
}

// Components placed by data need both steps: the type registry for creating them and reading their
// fields, and the injection entry for receiving their Construct arguments. EntryMenuController is
// added in code and constructed by hand, so it is not listed.
void RegisterMenuTypes(engine::TypeRegistry& registry) {
    game_selection::RegisterGameSelectionTypes(registry);
    registry.Add<MenuBackgroundMusicSuppressor>();
    registry.Add<ScreenObjectEnabler>();
    registry.AddEnum<ScreenType>();
    registry.AddEnum<MenuAudioEnum>();
    core::audio::AudioEnumConverter::Register<MenuAudioEnum>("menu::entry");
    engine::Injection::Register<MenuBackgroundMusicSuppressor>();
    engine::Injection::Register<ScreenObjectEnabler>();
}

}  // namespace menu::entry
