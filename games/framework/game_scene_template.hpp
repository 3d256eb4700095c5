#pragma once
// The parts every game scene starts with: the game camera, the gameplay input, the menu button
// (LockOnSelect off), the hint hand and the game's cancellation. A game adds its own objects and
// its Game component, constructed with the services handed back here.

#include "engine/scene/scene.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "games/framework/finger_helper.hpp"
#include "games/framework/game_menu_button.hpp"
#include "games/framework/game_play_input.hpp"
#include "games/framework/game_services.hpp"

#include <optional>

namespace games {

struct GameSceneSettings {
    // Half the height the camera shows, in world units; the camera looks at the world origin.
    float CameraHalfHeight = 3.6f;
    glm::vec4 Background{0.75f, 0.9f, 1.0f, 1.0f};
    // The menu button's square side and its distance from the top left corner, in canvas pixels.
    float MenuButtonSize = 120;
    float MenuButtonMargin = 24;
    std::string MenuButtonPicture = "noto:house";
    std::string HandPicture = "noto:backhand-index-pointing-up";
    // Where touches come from; empty: the event system's window.
    std::optional<GamePlayInput::TouchSource> Touches;
    // The services the app brings; the template fills in the input and the menu button.
    GameServices Services;
};

struct GameScene {
    GameServices Services;
    engine::Handle<engine::SceneCamera> Camera;
    engine::Handle<GameMenuButton> MenuButton;
    engine::Handle<FingerHelper> Hand;
    std::shared_ptr<GamePlayInput> Input;
};

class GameSceneTemplate final {
public:
    static constexpr const char* CameraName = "GameCamera";
    static constexpr const char* MenuButtonName = "MenuButton";
    static constexpr const char* HandName = "Hand";

    static GameScene Build(engine::Scene& scene, const GameSceneSettings& settings);
};

}  // namespace games
