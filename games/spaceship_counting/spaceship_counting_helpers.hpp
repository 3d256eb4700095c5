#pragma once
// The spaceship counting tutorial and hints: the first launch's guided move of a ship onto a
// platform under the dimming overlay, the hand that shows how to drag a ship off the conveyor, and
// the hand that points at the launch button once the field is full. Which runs when is the shipped
// hint settings' choice; the drag hints are offered while ships come, the button hint once the
// field is full, none during the launch.

#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "services/audio/audio_stream.hpp"

namespace games::spaceship_counting {

class SpaceshipCountingGame;

class SpaceshipCountingHelperController final : public engine::Component {
public:
    static constexpr HintId TutorialHint{"helper_move_item_tutorial"};
    static constexpr HintId MoveImitationHint{"conveyor_helper_move_item_imitation"};
    static constexpr HintId PressButtonHint{"helper_press_button"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};
    static constexpr glm::vec3 HandAbove{0, 1, 0};
    static constexpr glm::vec3 HandAboveButton{0, 1.5f, 0};

    static void Fields(engine::FieldTable<SpaceshipCountingHelperController>& t);

    void Initialize(engine::Handle<SpaceshipCountingGame> game);
    // Once: the three hints, none offered yet.
    void Register(GameHints& hints);
    void RegisterConveyorHelpers();
    void RegisterButtonHelpers();
    void UnregisterAllHelpers();
    void LaunchTutorial(bool firstLaunch, bool firstLaunchInSession);
    // A touch on an object: the counts start again and what shows goes.
    void ResetAllActions();

    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowItemMoveImitationAsync();
    engine::Task<> ShowLaunchButtonPressImitationAsync();
    engine::Task<> HideHelpAsync(bool force);

    engine::SceneObject& Hand() const { return *_helper; }

private:
    engine::Handle<engine::SceneObject> _helper;
    engine::Handle<SpaceshipCountingGame> _game;
    engine::Ref<engine::Tween> _helperSequence;
    HeldSound _helperAudioStream;
    bool _isFirstLaunch = false;
    bool _isFirstLaunchInSession = false;
};

}  // namespace games::spaceship_counting
