/*
 * Shows the child what to do, with a hand, voice lines and a darkened screen with a circle cut
 * into it. Its hints are registered with the game's hint system in two groups, one for the running
 * belt and one for the gift boxes, and the Register and Unregister calls switch between them.
 * LaunchTutorialAsync opens a level and makes sure the belt starts. The hints share one hand and
 * one voice stream, so each stops the previous line before speaking, and HideHelpAsync clears
 * both.
 */
#include "games/sort_garbage/sort_garbage_help.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/sort_garbage/sort_garbage_part.hpp"

namespace games::sort_garbage {

void SortGarbageHelperController::Fields(engine::FieldTable<SortGarbageHelperController>& t) {
    t.Add("helper", &SortGarbageHelperController::_helper).Required();
    t.Add("sortGarbageGamePart", &SortGarbageHelperController::_sortGarbageGamePart).Required();
}

void SortGarbageHelperController::Initialize(engine::Handle<GamePartHost> game) {
    _game = std::move(game);
    // Zero scale is how this class hides the hand; the animations grow it from there.
    _helper->GetTransform().SetLocalScale(glm::vec3(0));
}

void SortGarbageHelperController::RegisterHelpers(GameHints& hints) {
    using Self = SortGarbageHelperController;
    // This hint is registered without a hide function, while the other two are cleared away by
    // HideHelpAsync.
    hints.Register(TutorialHint, *this, &Self::ShowTutorialHelpAsync);
    hints.Register(ImitationHint, *this, &Self::ShowItemMoveImitationAsync, &Self::HideHelpAsync);
    hints.Register(PresentHint, *this, &Self::ShowPresentHelperAsync, &Self::HideHelpAsync);
    // The belt's hints while it runs, the presents' once they are given.
    hints.DefineGroup("conveyor", {TutorialHint, ImitationHint});
    hints.DefineGroup("presents", {PresentHint});
}

void SortGarbageHelperController::RegisterConveyorHelpers() {
    _game->Hints().EnterGroup("conveyor");
    _game->Hints().SetEnabled(true);
}

void SortGarbageHelperController::RegisterPresentHelper() { _game->Hints().EnterGroup("presents"); }

void SortGarbageHelperController::UnregisterAllHelpers() {
    _game->Hints().ResetAll();
    _game->Hints().LeaveGroups();
}

void SortGarbageHelperController::ResetAllActions() {
    foundation::FrameTaskExtensions::Run(HideHelpAsync(false));
    _game->Hints().ResetAll();
}

engine::Task<> SortGarbageHelperController::LaunchTutorialAsync(bool firstLaunch, bool firstLaunchInSession) {
    co_await engine::Delay(LaunchDelay);
    // Both flags are set before the intro is tried, because ShowTutorialHelpAsync reads them to
    // choose between its full and its short form.
    _isFirstLaunch = firstLaunch;
    _isFirstLaunchInSession = firstLaunchInSession;
    if (firstLaunchInSession) co_await _game->Hints().TryAsync(IntroTrigger);
    // Whatever the hint settings did with the intro, the child plays from here.
    auto& part = _sortGarbageGamePart.Get();
    // The full demonstration starts the belt itself, but the short form returns without doing so,
    // and later levels of a session skip the intro. In those cases the belt is still standing and
    // is started here, with the input unlocked.
    if (part.IsSorting() && !part.Conveyor().IsMovementEnabled()) {
        _game->Input().SetIsLock(false);
        part.EnableConveyorMovement();
    }
}

void SortGarbageHelperController::StopVoice() { _audioStream.Stop(); }

// The argument is ignored and nothing here waits. The scale is set after the sequence is killed,
// so the hand ends up hidden at whatever size the animation left it.
engine::Task<> SortGarbageHelperController::HideHelpAsync(bool) {
    if (_helperSequence) _helperSequence->Kill(true);
    _helperSequence = {};
    if (_helper) _helper->GetTransform().SetLocalScale(glm::vec3(0));
    StopVoice();
    co_return;
}

// In its full form this carries a real piece into its box while the input is locked, so each way
// out has to unlock the input again.
engine::Task<> SortGarbageHelperController::ShowTutorialHelpAsync() {
    auto& input = _game->Input();
    input.SetIsLock(true);
    co_await engine::Delay(LockPause);
    StopVoice();
    _audioStream =
        _game->PlayVoice(engine::EnumKey(SortGarbageAudioEnum::Look_at_this_pile_of_garbage_we_need_to_sort_it));
    auto& part = _sortGarbageGamePart.Get();
    // A child who has played before gets the short form on the first level of a session: the input
    // is freed at once and only the hand moves.
    if (!_isFirstLaunch && _isFirstLaunchInSession) {
        input.SetIsLock(false);
        co_await engine::Delay(DemonstrationDelay);
        co_await ItemMoveImitationAnimationAsync();
        co_return;
    }
    co_await engine::Delay(DemonstrationDelay);
    engine::Handle<GarbageItem> item = part.GetCorrectGarbageItem();
    engine::Handle<BoxBehaviour> box = item ? part.GetBoxBehaviourWithCorrectMaterialType(item->Material()) : nullptr;
    // Without a piece or its box there is nothing to demonstrate; the lock is lifted and the belt
    // started so that play can go on.
    if (!item || !box) {
        input.SetIsLock(false);
        part.EnableConveyorMovement();
        co_return;
    }
    auto& fader = _game->Fader();
    auto& camera = _game->Camera();
    _demonstrating = true;
    // Start and target are read once, before the belt is started at the end of this method.
    const glm::vec3 from = item->GetTransform().Position();
    const glm::vec3 to = box->GetTransform().Position() + glm::vec3(0, TargetRaise, 0);
    auto& hand = _helper->GetTransform();
    fader.PlaceCircleAtWorldPoint(from, camera);
    hand.SetPosition(from);
    hand.SetLocalScale(glm::vec3(0));
    co_await fader.ShowAsync();

    engine::Handle<SortGarbageHelperController> self(this);
    engine::Handle<TutorialFader> faderHandle(&fader);
    engine::Handle<engine::SceneCamera> cameraHandle(&camera);
    // Append queues a step after the earlier ones and Join runs it beside the last one appended,
    // so the fader, the circle and the hand come in together. This sequence is not kept in
    // _helperSequence, so HideHelpAsync does not cut it short.
    auto demonstration = engine::New<engine::Sequence>();
    demonstration->Append(fader.Show());
    demonstration->Join(fader.OpenCircle(TutorialFader::FadeSeconds));
    demonstration->Join(effects::HintHand::GrowTween(hand, HandGrowSeconds));
    demonstration->AppendInterval(HandPause);
    demonstration->AppendCallback([item] {
        if (item) item->SetHigherSortingLayer();
    });
    auto carry = engine::New<engine::Sequence>();
    effects::HintHand::AppendCarry(*carry, hand, item->GetTransform(), to, CarrySeconds);
    // The circle follows the piece on each update of the carry. The handles are checked because
    // their objects may go while the tween runs.
    carry->OnUpdate([item, faderHandle, cameraHandle] {
        if (item && faderHandle && cameraHandle)
            faderHandle->PlaceCircleAtWorldPoint(item->GetTransform().Position(), cameraHandle.Get());
    });
    demonstration->Append(carry);
    // The piece really goes into the box here: the part is told of a correct drop, just after the
    // carry has brought it there.
    demonstration->AppendCallback([self, item, box] {
        if (self && item && box) self->_sortGarbageGamePart->CorrectGarbageDroppedInBox(item.Get(), box.Get());
    });
    demonstration->AppendInterval(AfterDropPause);
    effects::HintHand::AppendShrink(*demonstration, hand, HandGrowSeconds);
    demonstration->Join(fader.CloseCircle(TutorialFader::FadeSeconds));
    demonstration->Join(fader.Hide());
    demonstration->SetTarget(Owner());
    co_await *demonstration;
    _demonstrating = false;
    // The piece has been given to the box by now and may no longer exist.
    if (item) item->SetDefaultSortingLayer();
    input.SetIsLock(false);
    part.EnableConveyorMovement();
}

// Moves only the hand from a matching piece to its box; the piece stays where it is and nothing is
// dropped.
engine::Task<> SortGarbageHelperController::ItemMoveImitationAnimationAsync() {
    auto& part = _sortGarbageGamePart.Get();
    auto* item = part.GetCorrectGarbageItem();
    // A piece further than HandMaxX from the middle, to either side, gets no hand this time.
    if (!item || std::abs(item->GetTransform().Position().x) > HandMaxX) co_return;
    auto* box = part.GetBoxBehaviourWithCorrectMaterialType(item->Material());
    if (!box) co_return;
    auto& hand = _helper->GetTransform();
    hand.SetPosition(item->GetTransform().Position());
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*sequence, hand, ImitationGrowSeconds);
    effects::HintHand::AppendMove(*sequence, hand, box->GetTransform().Position() + glm::vec3(0, TargetRaise, 0),
                                  ImitationMoveSeconds);
    effects::HintHand::AppendShrink(*sequence, hand, ImitationShrinkSeconds);
    sequence->SetTarget(Owner());
    // Kept before the wait so that HideHelpAsync can stop the hand while it is still moving.
    _helperSequence = sequence;
    co_await *sequence;
}

engine::Task<> SortGarbageHelperController::ShowItemMoveImitationAsync() {
    StopVoice();
    _audioStream = _game->PlayVoice(engine::EnumKey(SortGarbageAudioEnum::Sort_the_trash));
    co_await ItemMoveImitationAnimationAsync();
}

engine::Task<> SortGarbageHelperController::ShowPresentHelperAsync() {
    StopVoice();
    _audioStream = _game->PlayVoice(engine::EnumKey(SortGarbageAudioEnum::Tap_here));
    // The voice line has already begun at this point, so it is heard even when there is no gift
    // box to point at.
    auto* present = _sortGarbageGamePart->GetPresentBoxBehaviour();
    if (!present) co_return;
    auto& hand = _helper->GetTransform();
    hand.SetPosition(present->GetTransform().Position());
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*sequence, hand, PulseGrowSeconds);
    effects::HintHand::AppendPress(*sequence, hand, glm::vec2(PulseScale), 2 * PulseSeconds, 2);
    sequence->AppendInterval(PulsePause);
    effects::HintHand::AppendShrink(*sequence, hand, PulseGrowSeconds);
    sequence->SetTarget(Owner());
    _helperSequence = sequence;
    co_await *sequence;
}

}  // namespace games::sort_garbage
