#pragma once
// The bedtime routine's hints: the introduction tutorial, which shows the current step's item
// carried up and down over where it must go under the dimming overlay; the finger that moves from
// the item to its goal with the step's prompt, also after a drag let go; and the item that pulses.
// Every hint is about the routine's current step, which the controller asks the game for.

#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"

#include <functional>

namespace games::healthy_habits {

class GameState;

class HealthyHabitsHelperController final : public engine::ScopedObject {
public:
    static constexpr HintId TutorialHint{"helper_move_item_tutorial"};
    static constexpr HintId MoveImitationHint{"helper_move_item_imitation"};
    static constexpr HintId PulsationHint{"helper_pulsation"};
    static constexpr HintId ErrorMoveImitationHint{"helper_error_move_item_imitation"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};
    static constexpr HintTrigger MissTap{"miss_tap"};

    static constexpr float TutorialStartDelay = 0.6f;
    static constexpr float TutorialVoiceDelay = 1.0f;
    static constexpr float FaderSeconds = 0.5f;
    static constexpr float FaderAlpha = 0.77f;
    static constexpr float TutorialRise = 3.0f;
    static constexpr float ErrorHintDelay = 0.5f;
    static constexpr glm::vec2 PulseSize{1.2f, 1.2f};

    // `game`: the hints run in its scope and play through it; `hand`: the hint hand; `currentState`:
    // the routine's running step, or none.
    HealthyHabitsHelperController(GamePartHost& game, engine::Handle<engine::SceneObject> hand,
                                  std::function<GameState*()> currentState);

    void SetGameLaunchState(bool isFirstLaunch, bool isFirstLaunchInSession);
    void ResetAction(HintTrigger action);
    // A touch, a drag step or a picked item: any hint goes and the idle count starts again.
    void ResetTimeWithoutAction();
    void IncreaseMisTapsCount();
    // The step's hints are offered from the end of its activation to the end of its task.
    void RegisterHelpers();
    void UnregisterAllHelpers();
    // The introduction tutorial, on the first level of a session only.
    void LaunchTutorial();

    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> HelperItemMoveImitationAnimationAsync();
    engine::Task<> HelperItemMoveImitationOnErrorAsync();
    engine::Task<> ShowPulsationHelperAsync();
    engine::Task<> HideHelpAsync(bool force);

    bool IsFirstLaunch() const noexcept { return _isFirstLaunch; }
    bool IsFirstLaunchInSession() const noexcept { return _isFirstLaunchInSession; }

private:
    engine::Task<> ItemMoveImitationAnimationAsync(engine::Handle<GameState> state);
    engine::Transform& Hand() const { return _helper->GetTransform(); }

    engine::Handle<GamePartHost> _game;
    engine::Handle<engine::SceneObject> _helper;
    std::function<GameState*()> _currentState;
    bool _isFirstLaunch = false;
    bool _isFirstLaunchInSession = false;
    engine::Ref<engine::Tween> _helperSequence;
    HeldSound _audioStream;
};

}  // namespace games::healthy_habits
