#pragma once
// The parts every game scene starts with: the game camera, the scene's context with its game
// installer, the audio controller, the gameplay input, the menu button (LockOnSelect off), the
// scene starter, the hint hand, and the parts that higher modules register (the tutorial fader). A
// game adds its own objects and its Game component, constructed with the services handed back here.

#include "engine/container/object_context.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/framework/launch/scene_game_starter.hpp"
#include "games/framework/scene/game_camera_fit.hpp"
#include "games/framework/scene/game_installer.hpp"
#include "games/framework/scene/game_menu_button.hpp"
#include "games/framework/scene/game_services.hpp"

#include <functional>
#include <optional>
#include <string>

namespace games {

struct GameSceneSettings {
    // Half the height the camera shows, in world units; the camera looks at the world origin.
    float CameraHalfHeight = 3.6f;
    glm::vec4 Background{0.75f, 0.9f, 1.0f, 1.0f};
    // The world rectangle the game's board fills, laid out for a 4:3 screen at that height: when
    // set, the camera widens its view at every screen shape so that the board shows whole and
    // clear of the menu button, beside Tibo's column when `Mascot` names him, and the root objects
    // `Backdrops` names (authored across 21:9 at that height) grow with the view.
    std::optional<WorldRect> Board;
    // A part of the board raised over the bottom left corner, which Tibo may stand beneath.
    std::optional<WorldRect> Raised;
    // How far a wide screen may close the view in on the board (CameraFitSettings::LeastHalfHeight).
    std::optional<float> LeastHalfHeight;
    std::string Mascot;
    // The game's own characters (its cactus, its frogs): root objects a layout check judges as it
    // judges Tibo, whole on the screen and clear of the board and the buttons.
    std::vector<std::string> Characters;
    std::vector<std::string> Backdrops{"Meadow", "Scenery", "Backdrop"};
    // Root objects laid out beside what a camera canvas of the game shows: their places grow with
    // the view as the canvas does, their size stays.
    std::vector<std::string> Beside;
    // The menu button's square side and its distance from the top left corner, in canvas units:
    // pixels of a 1280x720 screen, scaled with the screen's shorter side.
    float MenuButtonSize = 120;
    float MenuButtonMargin = 24;
    // The house on a white round button.
    std::string MenuButtonPicture = "noto:house";
    std::string MenuButtonBackground = "button_round_light";
    std::string HandPicture = "hint_hand";
    // Where touches come from; empty: the event system's window.
    std::optional<GamePlayInput::TouchSource> Touches;
    // The services the app brings; the template fills in the audio, the input, the language
    // provider and the menu button.
    GameServices Services;
    // The game the scene starter launches when the process starts in this scene, and what the
    // starter needs of the app for it (none: the starter does nothing).
    std::string GameId;
    std::optional<SceneGameStarterServices> Starter;
    // The sounds the scene's audio controller plays by key: the common ones (CommonSounds) and the
    // game's own.
    std::vector<engine::Ref<core::audio::SceneAudioStorage>> Sounds;
    // The clips of keys the sounds lack (the content pack's, by name); may be empty.
    decltype(core::audio::AudioController::clipSource) ClipSource;
    // Starts reading ahead what ClipSource will give for a key; may be empty.
    decltype(core::audio::AudioController::clipPrefetch) ClipPrefetch;
    // The groups the scene's sounds play in (the app's configured ones); empty: the controller
    // reads its own from the resources.
    std::optional<services::audio::AudioSettings> AudioSettings;
    // The container the scene's context resolves from; empty: the project's when it runs.
    engine::Handle<engine::Container> ParentContainer;
    // Loads a scene of the content pack by key into the scene being built (the game's authored
    // objects); empty where there is no pack.
    std::function<std::vector<engine::SceneObject*>(engine::Scene& scene, const std::string& key)> LoadContent;
};

struct GameScene {
    GameServices Services;
    engine::Handle<engine::SceneCamera> Camera;
    engine::Handle<GameMenuButton> MenuButton;
    // The hint hand's object: its sprite, inactive; the hint hand itself, when its module registered it.
    engine::Handle<engine::SceneObject> Hand;
    std::shared_ptr<GamePlayInput> Input;
    // The tutorials' dimming overlay, when its module registered it.
    engine::Handle<games::TutorialFader> TutorialFader;
    engine::Handle<engine::ObjectContext> Context;
    engine::Handle<GameInstaller> Installer;
    engine::Handle<core::audio::AudioController> Audio;
    engine::Handle<SceneGameStarter> Starter;
    // The game the scene was built for, once its builder added it.
    engine::Handle<games::Game> Game;
    // The settings' content loader: a game's builder loads its authored scene with it.
    std::function<std::vector<engine::SceneObject*>(engine::Scene& scene, const std::string& key)> LoadContent;
};

// The common sounds of every game scene (taps, successes, mistakes, wins), each the clip that
// `clipOf` gives for its sound name ("tap", "correct", "mistake", "win", "whoosh"); a name without
// a clip is left out.
engine::Ref<core::audio::SceneAudioStorage> CommonSounds(
    const std::function<engine::Ref<engine::AudioClip>(const std::string& name)>& clipOf);

class GameSceneTemplate final {
public:
    static constexpr const char* CameraName = "GameCamera";
    static constexpr const char* MenuButtonName = "MenuButton";
    // The share of the menu button's side its picture takes.
    static constexpr float MenuIconShare = 0.55f;
    static constexpr const char* HandName = "Hand";
    static constexpr const char* ContextName = "SceneContext";
    static constexpr const char* AudioName = "AudioController";

    // Adds its objects to a scene being built, after the template's own, in the order registered.
    using Part = std::function<void(engine::Scene& scene, GameScene& parts)>;

    static GameScene Build(engine::Scene& scene, const GameSceneSettings& settings);
    // A part of that name replaces the one registered before.
    static void AddPart(const std::string& name, Part part);
    // Forgets the registered parts (between test runs).
    static void ResetParts();
};

}  // namespace games
