#pragma once
// The numbers order tutorial and hints. All of them point at the next number to place, the
// smallest one still on the board: the tutorial moves it onto its cloud itself under the dimming
// overlay; the imitations move the hand from the number to its cloud while a voice speaks; the
// shake makes the number pulse. Which runs when is the shipped hint settings' choice.

#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"

namespace engine {
class SceneObject;
}

namespace games::numbers_order {

class NumbersPart;

class NumbersOrderHelpersManager final : public engine::ScopedObject {
public:
    static constexpr HintId TutorialHint{"helper_tutorial"};
    static constexpr HintId TutorialImitationHint{"helper_tutorial_imitation"};
    static constexpr HintId MoveImitationHint{"helper_move_item_imitation"};
    static constexpr HintId ShakeHint{"helper_move_item_shake"};
    static constexpr HintId WrongActionsImitationHint{"helper_move_item_imitation_on_wrong_actions"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};
    static constexpr HintTrigger WrongAction{"wrong_action"};

    static constexpr float FaderAlpha = 0.6f;
    static constexpr float FaderShowSeconds = 1;
    static constexpr float CircleOpenSeconds = 0.6f;
    static constexpr float HandGrowSeconds = 1;
    static constexpr float HandPulse = 1.25f;
    static constexpr float TutorialPulseSeconds = 1;
    static constexpr float TutorialMoveSeconds = 2;
    static constexpr float CloseSeconds = 0.5f;
    static constexpr float LongVoice = 2;
    static constexpr float LongStep = 1;
    static constexpr float ShortStep = 0.5f;
    static constexpr float NumberPulse = 1.2f;
    static constexpr float NumberPulseHalf = 0.5f;
    static constexpr int NumberPulseLoops = 4;

    NumbersOrderHelpersManager(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> host,
                               engine::Handle<engine::SceneObject> hand, engine::Handle<NumbersPart> numbersPart);

    // Registers the five hints in the order of precedence the settings use.
    void Register(GameHints& hints);

    engine::Task<> TutorialAsync();
    engine::Task<> TutorialImitationAsync();
    engine::Task<> MoveImitationAsync();
    engine::Task<> PulsationAsync();
    // Stops the hint voice, the hint animation and puts the hand away; complete at once.
    engine::Task<> HideHelpAsync(bool force);

private:
    engine::Task<> HandMoveAsync();
    void StopVoice();
    void KillSequence();

    engine::Handle<GamePartHost> _host;
    engine::Handle<engine::SceneObject> _helperHand;
    engine::Handle<NumbersPart> _numbersPart;
    engine::Ref<engine::Tween> _helperSequence;
    HeldSound _helperStream;
};

}  // namespace games::numbers_order
