#pragma once
// The menu scene: its camera, the screen root, the audio controller with the menu tune, and the
// entry controller that composes the scene's parts from the app's services, opens the first screen
// and hands both UI contexts to whoever listens for menu entries (notifications, links). Flows
// opened from the menu find both contexts in its container: the main one as the plain
// IUIContext, the accounts' one under the id "Authentication".

#include "core/audio/audio_controller.hpp"
#include "core/condition_checker/event_condition_checkers.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/play_counters/games_storage.hpp"
#include "engine/sound/audio_clip.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "menu/entry/first_screen_launcher.hpp"
#include "menu/entry/menu_music.hpp"
#include "menu/entry/screen_invokers_initiator.hpp"
#include "menu/game_selection/game_selection_screen.hpp"
#include "services/scenes/scene_system.hpp"

#include <optional>

namespace menu::entry {

// Told of every menu entry's contexts (the notification mediator, the deep-link controller).
class IMenuContextsListener {
public:
    virtual ~IMenuContextsListener() = default;
    virtual void RegisterUIContext(ui::core::IUIContext& main, ui::core::IUIContext& authentication) = 0;
    // The menu scene is going; the contexts with it.
    virtual void UnregisterUIContext() = 0;
};

// Process-wide: who is told of menu entries; Reset forgets them.
class MenuContextsListeners final {
public:
    static void Add(std::shared_ptr<IMenuContextsListener> listener);
    static void Remove(const std::shared_ptr<IMenuContextsListener>& listener);
    static const std::vector<std::shared_ptr<IMenuContextsListener>>& All();
    static void Reset();
};

// The app-wide services the menu scene is made of. Pointers may be null where marked optional.
struct MenuSceneServices {
    MenuStorage* menuStorage = nullptr;
    services::remote_configs::IConfigsProvider* configs = nullptr;
    core::profiles::IProfilesManager* profiles = nullptr;
    core::onboarding::OnBoardingStorage* onBoarding = nullptr;
    services::localization::ILocalizationSystem* localization = nullptr;
    std::shared_ptr<services::localization::ILocalizationSystem> sharedLocalization;
    core::initiators::IGameDownloadingStatusProvider* downloads = nullptr;
    game_selection::IGameSelectionProvider* selectionProvider = nullptr;
    games::IGamesStructureProvider* gamesStructure = nullptr;
    games::IGameLauncherFactory* launcherFactory = nullptr;
    game_selection::TemplateInstantiator instantiate;
    game_selection::TextResolver texts;
    engine::Ref<engine::AudioClip> menuTune;
    // The taps, clicks and praise the menu's screens sound, by their common keys.
    engine::Ref<core::audio::SceneAudioStorage> commonSounds;
    // The app's audio groups, in which the menu's music and sounds play; without them none is heard.
    std::optional<services::audio::AudioSettings> audioSettings;
    // Optional.
    games::IHelpersSettingsProvider* helpersSettings = nullptr;
    game_selection::IVideoContentSelectorModels* videoSelectors = nullptr;
    core::play_counters::GamesStorage* gamesStorage = nullptr;
    core::profiles::IChildrenDataProvider* childrenData = nullptr;
    services::web::IConnectionChecker* connection = nullptr;
    ReviewRedirect reviewRedirect;
    // Optional, the three together: the app's display conditions and its checkers of screen changes
    // and triggers over them. Without them no screen opens by rule (surveys, rate-me requests).
    std::shared_ptr<core::condition_checker::IConditionChecker> conditions;
    std::shared_ptr<core::condition_checker::IWindowConditionChecker> windowConditions;
    std::shared_ptr<core::condition_checker::ITriggerConditionChecker> triggerConditions;
    // Optional: the accounts, for flows that offer signing in.
    engine::Ref<integrations::IAuthenticationService> authentication;
};

// Makes views from templates under the screen root and injects them with the scene's container.
class TemplateViewFactory final : public ui::core::IViewFactory {
public:
    // `localization` (optional) drives the localized texts of the views made.
    TemplateViewFactory(game_selection::TemplateInstantiator instantiate, engine::Ref<engine::Container> container,
                        engine::SceneObject& root,
                        std::shared_ptr<services::localization::ILocalizationSystem> localization = nullptr);
    void Dispose() override;

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root,
                                  const ui::core::ViewLookup& lookup) override;

private:
    game_selection::TemplateInstantiator _instantiate;
    engine::Ref<engine::Container> _container;
    engine::Handle<engine::SceneObject> _root;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::vector<engine::Handle<engine::SceneObject>> _made;
};

class EntryMenuController final : public engine::Component, public services::scenes::ISceneController {
public:
    static constexpr std::string_view FromKey = "from";

    void Construct(MenuSceneServices services, engine::Handle<engine::SceneObject> screensRoot,
                   engine::Handle<core::audio::AudioController> audio);
    engine::Task<> InitializeSceneAsync(services::scenes::SceneArguments args) override;

    MenuUIContext* MainContext() const { return _mainContext.Raw(); }
    AuthenticationUIContext* AuthenticationContext() const { return _authContext.Raw(); }
    // A new context of the menu's own popups for a tester, its views under `screensRoot`, on the
    // menu's services; its owner disposes it.
    std::shared_ptr<MenuPreviewUIContext> MakePreviewContext(engine::Handle<engine::SceneObject> screensRoot);
    game_selection::CategoryGameSelectionScreenAdapter* GameSelection() const { return _gameSelection.Raw(); }
    const std::string& FirstScreenFrom() const noexcept { return _firstScreenFrom; }
    bool Entered() const noexcept { return _entered; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Compose();
    engine::Task<> EntryAsync();

    MenuSceneServices _services;
    engine::Handle<engine::SceneObject> _screensRoot;
    engine::Handle<core::audio::AudioController> _audio;
    engine::Ref<engine::Container> _container;
    std::shared_ptr<TemplateViewFactory> _viewFactory;
    std::shared_ptr<ui::invokers::TriggerScreenInvokeMediator> _triggers;
    std::unique_ptr<ui::invokers::UIContextTransitionScreenInvokeMediator> _transitions;
    std::unique_ptr<ScreenInvokersInitiator> _invokers;
    engine::Ref<game_selection::CategoryGameSelectionScreenAdapter> _gameSelection;
    engine::Ref<MenuUIContext> _mainContext;
    engine::Ref<AuthenticationUIContext> _authContext;
    engine::Ref<FirstScreenLauncher> _launcher;
    engine::Ref<MenuBackgroundMusicPlayer> _music;
    std::string _firstScreenFrom = std::string(FirstScreenLauncher::MainSource);
    bool _sceneInitialized = false;
    bool _entered = false;
    bool _registered = false;
};

// Fills the menu scene; the screens come up when the scene system hands it its arguments.
void BuildMenuScene(engine::Scene& scene, MenuSceneServices services);
void RegisterMenuTypes(engine::TypeRegistry& registry);

}  // namespace menu::entry
