/*
 * Plays the routine's hints as coroutines: each asks for the current step when it starts, builds
 * one tween sequence and keeps it in _helperSequence, where HideHelpAsync finds it to end it. The
 * voice line is shared in the same way through _audioStream. A touch comes in through
 * ResetTimeWithoutAction, which hides the running hint and restarts the idle trigger. The tutorial
 * differs from the other hints in that it locks the input and moves the item itself.
 * SetGameLaunchState has to come before LaunchTutorial, since its flags choose whether and how the
 * tutorial runs.
 */
#include "games/healthy_habits/healthy_habits_help_controller.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/healthy_habits/routine_machine.hpp"

namespace games::healthy_habits {

HealthyHabitsHelperController::HealthyHabitsHelperController(GamePartHost& game,
                                                             engine::Handle<engine::SceneObject> hand,
                                                             std::function<GameState*()> currentState)
    : engine::ScopedObject(engine::Ref<engine::TaskScope>(&game.Tasks())),
      _game(&game),
      _helper(std::move(hand)),
      _currentState(std::move(currentState)) {}

void HealthyHabitsHelperController::SetGameLaunchState(bool isFirstLaunch, bool isFirstLaunchInSession) {
    _isFirstLaunch = isFirstLaunch;
    _isFirstLaunchInSession = isFirstLaunchInSession;
}

void HealthyHabitsHelperController::ResetAction(HintTrigger action) { _game->Hints().Reset(action); }

void HealthyHabitsHelperController::ResetTimeWithoutAction() {
    foundation::FrameTaskExtensions::Run(HideHelpAsync(false));
    _game->Hints().Touched();
    ResetAction(HintTrigger::Idle);
}

void HealthyHabitsHelperController::IncreaseMisTapsCount() { _game->Hints().Report(MissTap); }

void HealthyHabitsHelperController::RegisterHelpers() { _game->Hints().SetEnabled(true); }

void HealthyHabitsHelperController::UnregisterAllHelpers() {
    _game->Hints().ResetAll();
    _game->Hints().SetEnabled(false);
}

// Both launch flags start out false, so without an earlier SetGameLaunchState no tutorial is asked
// for.
void HealthyHabitsHelperController::LaunchTutorial() {
    if (!_isFirstLaunchInSession) return;
    foundation::FrameTaskExtensions::Run(_game->Hints().TryAsync(IntroTutorial));
}

// The finger is hidden by shrinking it to nothing; a running hint jumps to its end, so that the
// overlay ends hidden and a pulsing item gets its size back.
engine::Task<> HealthyHabitsHelperController::HideHelpAsync(bool) {
    // The sequence is taken out of the member before it is killed: the kill's callbacks then find
    // no running hint there, and the local reference keeps the sequence alive until Kill returns.
    if (_helperSequence) {
        auto sequence = std::move(_helperSequence);
        sequence->Kill(true);
    }
    // Comes after the kill, because the jump to the end may itself set the finger's scale.
    if (_helper.IsAlive()) Hand().SetLocalScale(glm::vec3(0));
    _audioStream.Stop();
    co_return;
}

// The first launch ever, and any later level, carry the item over its goal under the overlay with
// the input locked; the first level of a later session shows the finger's move alone.
engine::Task<> HealthyHabitsHelperController::ShowTutorialHelpAsync() {
    // The returns below open the input again before they leave, so a new return added here needs
    // the same.
    auto& input = _game->Input();
    input.SetIsLock(true);
    co_await engine::Delay(TutorialStartDelay);
    GameState* state = _currentState();
    if (!state) {
        input.SetIsLock(false);
        co_return;
    }
    // Held as a handle because the step can be destroyed during the voice delay; it is tested
    // again before its item is read.
    engine::Handle<GameState> current(state);
    if (!_isFirstLaunch && _isFirstLaunchInSession) {
        // Opened before the finger moves, so that a touch can cut this shorter hint off.
        input.SetIsLock(false);
        co_await HelperItemMoveImitationAnimationAsync();
        co_return;
    }
    // The voice leads the picture by TutorialVoiceDelay, one second, before the overlay comes up.
    _audioStream = _game->PlayVoice(state->HelpAudioKey());
    co_await engine::Delay(TutorialVoiceDelay);
    if (!current) {
        input.SetIsLock(false);
        co_return;
    }
    auto& item = current->InteractableItem();
    // The three points are read once, before anything moves. The carry passes over the target from
    // 3 units above to 3 below: a target at y 1 gives a path from 4 down to -2, then back to the
    // start.
    glm::vec3 start = item.Position();
    glm::vec3 target = current->TargetItemPosition();
    glm::vec3 upper = target + glm::vec3(0, TutorialRise, 0);
    glm::vec3 lower = target - glm::vec3(0, TutorialRise, 0);
    auto& fader = _game->Fader();
    auto& camera = _game->Camera();
    fader.PlaceCircleAtWorldPoint(start, camera);
    effects::HintHand::Place(*_helper, start);
    co_await fader.ShowAsync(FaderSeconds, FaderAlpha);

    // The callbacks outlive this stretch of code and can run when the scene is going down, so they
    // hold handles they can test, not references.
    engine::Handle<TutorialFader> faderHandle(&fader);
    engine::Handle<engine::SceneCamera> cameraHandle(&camera);
    engine::Handle<engine::SceneObject> itemHandle(&item.Owner());
    // The parts run one after the other: 1 second for the overlay and its hole, 0.7 for the finger
    // to grow, 3 for the carrying with its two pauses, 0.7 to shrink and 1 to close, 6.4 seconds
    // in all.
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(fader.Show(FaderSeconds, FaderAlpha));
    sequence->Append(fader.OpenCircle(0.5f));
    effects::HintHand::AppendGrow(*sequence, Hand(), 0.7f);
    sequence->AppendInterval(0.25f);
    effects::HintHand::AppendCarry(*sequence, Hand(), item, upper, 1.0f);
    sequence->AppendInterval(0.25f);
    effects::HintHand::AppendCarry(*sequence, Hand(), item, lower, 1.0f);
    effects::HintHand::AppendCarry(*sequence, Hand(), item, start, 0.5f);
    effects::HintHand::AppendShrink(*sequence, Hand(), 0.7f);
    sequence->Append(fader.CloseCircle(0.5f));
    sequence->Append(fader.Hide(FaderSeconds));
    // The hole stays on the item as it is carried.
    sequence->OnUpdate([faderHandle, cameraHandle, itemHandle] {
        if (faderHandle && cameraHandle && itemHandle)
            faderHandle->PlaceCircleAtWorldPoint(itemHandle->GetTransform().Position(), *cameraHandle);
    });
    // Cut short, the item is back where it was.
    sequence->OnKill([itemHandle, start] {
        if (itemHandle) itemHandle->GetTransform().SetPosition(start);
    });
    // Stored before the wait, or a hide during the tutorial would find nothing to kill.
    _helperSequence = sequence;
    try {
        co_await *sequence;
    } catch (...) {
        // An exception out of the wait must not leave the child with a locked input; it then goes
        // on to the caller.
        input.SetIsLock(false);
        throw;
    }
    input.SetIsLock(false);
}

engine::Task<> HealthyHabitsHelperController::HelperItemMoveImitationAnimationAsync() {
    GameState* state = _currentState();
    if (!state) co_return;
    // Started first, because the animation reads the length of this voice line to set its own.
    _audioStream = _game->PlayVoice(state->HelpAudioKey());
    co_await ItemMoveImitationAnimationAsync(engine::Handle<GameState>(state));
}

engine::Task<> HealthyHabitsHelperController::ItemMoveImitationAnimationAsync(engine::Handle<GameState> state) {
    effects::HintHand::Place(*_helper, state->InteractableItem().Position());
    auto sequence = engine::New<engine::Sequence>();
    // Growing, moving and shrinking take 0.25 + 1 + 0.5 = 1.75 seconds. A voice line of 3 seconds
    // adds a pause of 1.25 at the end; one of 1.5 seconds adds none. Only the finger moves here,
    // the item stays where it lies.
    effects::HintHand::AppendGrow(*sequence, Hand(), 0.25f);
    effects::HintHand::AppendMove(*sequence, Hand(), state->TargetItemPosition(), 1.0f);
    effects::HintHand::AppendShrink(*sequence, Hand(), 0.5f);
    // The hint ends with its voice line.
    if (float rest = _audioStream.Length() - 1.75f; _audioStream && rest > 0) sequence->AppendInterval(rest);
    _helperSequence = sequence;
    co_await *sequence;
}

engine::Task<> HealthyHabitsHelperController::HelperItemMoveImitationOnErrorAsync() {
    // The step is looked up after this delay, so if the routine has moved on meanwhile the hint is
    // about the new step.
    co_await engine::Delay(ErrorHintDelay);
    co_await HelperItemMoveImitationAnimationAsync();
}

engine::Task<> HealthyHabitsHelperController::ShowPulsationHelperAsync() {
    GameState* state = _currentState();
    if (!state) co_return;
    auto& item = state->InteractableItem();
    // The pulse is relative to the item's own scale, so an item scaled 0.5 is given 0.6 and not
    // 1.2. The same value is kept to put the item back.
    glm::vec3 scale = item.LocalScale();
    engine::Handle<engine::SceneObject> itemHandle(&item.Owner());
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(
        foundation::TweenExtensions::DoPulsation(item, {PulseSize.x * scale.x, PulseSize.y * scale.y}, 0.5f, 2));
    auto restore = [itemHandle, scale] {
        if (itemHandle) itemHandle->GetTransform().SetLocalScale(scale);
    };
    // Set for both endings, cut short or played out. Should both run, the second writes the same
    // scale again.
    sequence->OnKill(restore);
    sequence->OnComplete(restore);
    _helperSequence = sequence;
    co_await *sequence;
}

}  // namespace games::healthy_habits
