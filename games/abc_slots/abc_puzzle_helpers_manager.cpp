/*
 * Shows the player how to drag the right letter into the slot, by a hand, a voice line, a pulsing
 * letter or a full intro with a dimmed screen and a moving hole. The animated helpers keep their
 * main sequence in one shared member, and each kills the previous one before storing its own, so
 * one helper replaces another. A finger pressed down runs StopHelper, which ends the voice, the
 * sequence and the hand. Helpers that play to their end start HideHelpAsync to clean up.
 */
#include "games/abc_slots/abc_puzzle_helpers_manager.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/abc_slots/abc_slots_enums.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <memory>

namespace games::abc_slots {

// The host must be alive here, since its task scope is read for the base class, before the handle
// is moved into the member. The touch controller may be missing; then no touch stops the helpers.
AbcPuzzleHelpersManager::AbcPuzzleHelpersManager(engine::Handle<GamePartHost> host,
                                                 engine::Handle<LessonController> lesson,
                                                 engine::Handle<AbcPuzzleTouchController> touches)
    : ScopedObject(engine::Ref<engine::TaskScope>(&host->Tasks())),
      _host(std::move(host)),
      _lesson(std::move(lesson)),
      _touches(std::move(touches)) {
    if (_touches) _fingerDownListener = _touches->FingerDown().Add(this, &AbcPuzzleHelpersManager::StopHelper);
}

AbcPuzzleHelpersManager::~AbcPuzzleHelpersManager() { Dispose(); }

void AbcPuzzleHelpersManager::Dispose() {
    if (_fingerDownListener && _touches) _touches->FingerDown().Remove(_fingerDownListener);
    // Clearing the id lets Dispose be called by hand and again by the destructor without removing
    // the listener twice.
    _fingerDownListener = 0;
    KillSequence(false);
    StopVoice();
}

void AbcPuzzleHelpersManager::KillSequence(bool complete) {
    // The sequence is taken out of the member before it is killed, so code that runs during the
    // kill does not find it there and kill it again.
    if (auto sequence = std::move(_helperSequence)) sequence->Kill(complete);
    _helperSequence = {};
}

void AbcPuzzleHelpersManager::StopVoice() { _helperStream.Stop(); }

bool AbcPuzzleHelpersManager::IsHandShowing() const {
    auto* hand = _lesson ? _lesson->HelperHand() : nullptr;
    // A hand shrunk to almost nothing counts as hidden even while its object is active.
    return hand && hand->ActiveSelf() && hand->GetTransform().LocalScale().x > 0.01f;
}

void AbcPuzzleHelpersManager::PlaceHand(glm::vec3 at, float scale) {
    auto* hand = _lesson->HelperHand();
    if (!hand) return;
    hand->GetTransform().SetPosition(at);
    hand->GetTransform().SetLocalScale(glm::vec3(scale));
    hand->SetActive(true);
}

void AbcPuzzleHelpersManager::StopHelper() {
    if (_host) _host->Hints().Reset(HintTrigger::Idle);
    StopVoice();
    // Here the sequence is killed with completion, while HideHelpAsync and Dispose cut it off
    // where it stands.
    KillSequence(true);
    if (auto* hand = _lesson ? _lesson->HelperHand() : nullptr) hand->SetActive(false);
}

engine::Task<> AbcPuzzleHelpersManager::HideHelpAsync() {
    StopVoice();
    KillSequence(false);
    if (auto* hand = _lesson ? _lesson->HelperHand() : nullptr) {
        hand->SetActive(false);
        hand->GetTransform().SetLocalScale(glm::vec3(0));
    }
    co_return;
}

engine::Task<> AbcPuzzleHelpersManager::HelperHandAnimationAsync() {
    auto* piece = _lesson->CorrectLetter();
    auto* slot = _lesson->Word().SlotRect();
    auto* hand = _lesson->HelperHand();
    // Without a letter, a slot or a hand there is nothing to show, and the coroutine ends at once;
    // a voice line its caller has started plays on.
    if (!piece || !slot || !hand) co_return;
    effects::HintHand::Place(*hand, piece->GetTransform().Position());
    KillSequence(false);
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendDrag(*sequence, hand->GetTransform(), slot->Position(), HandMotion);
    sequence->SetTarget(*hand);
    // The member lets a touch or another helper kill the sequence during the wait, while the local
    // reference still holds it for this coroutine.
    _helperSequence = sequence;
    co_await *sequence;
    foundation::FrameTaskExtensions::Run(HideHelpAsync());
}

engine::Task<> AbcPuzzleHelpersManager::ShowHelperHandAsync() {
    // Checked before the voice starts, so a helper that may not be shown stays silent too.
    if (_lesson->CannotShowHelper()) co_return;
    _helperStream = _host->PlayVoice(AbcSlotsAudioEnum::Drag_right_letter_to_complete_word);
    co_await HelperHandAnimationAsync();
}

engine::Task<> AbcPuzzleHelpersManager::TutorialImitationAsync() {
    _lesson->SetTouchesEnabled(true);
    _helperStream = _host->PlayVoice(AbcSlotsAudioEnum::Drag_right_letter_to_complete_word);
    co_await HelperHandAnimationAsync();
}

engine::Task<> AbcPuzzleHelpersManager::ShowPulsationAsync() {
    KillSequence(false);
    _helperSequence = engine::New<engine::Sequence>();
    if (_lesson->CannotShowHelper()) co_return;
    auto& piece = *_lesson->CorrectLetter();
    const glm::vec3 scale = _lesson->LetterDefaultScale();
    auto sequence = _helperSequence;
    // The pulse is sized from the letter's default scale, not its current one, so a pulse cut off
    // midway does not add to the next.
    sequence->Append(foundation::TweenExtensions::DoPulsation(piece.GetTransform(), glm::vec2(scale) * HandPulseScale,
                                                              PieceCyclePulseSeconds, HandPulses));
    sequence->SetTarget(piece.Owner());
    co_await *sequence;
    foundation::FrameTaskExtensions::Run(HideHelpAsync());
}

engine::Task<> AbcPuzzleHelpersManager::IntroTutorialAsync() {
    engine::Handle<ABCPuzzlePiece> piece(_lesson->CorrectLetter());
    auto* slot = _lesson->Word().SlotRect();
    auto* hand = _lesson->HelperHand();
    if (!piece || !slot || !hand || _lesson->IsLetterInstalled()) co_return;
    _lesson->SetTouchesEnabled(false);
    _helperStream = _host->PlayVoice(AbcSlotsAudioEnum::Drag_right_letter_to_complete_word);

    engine::Handle<TutorialFader> fader(&_host->Fader());
    engine::Handle<engine::SceneCamera> camera(&_host->Camera());
    // These names follow the hole's first move, from the slot to the letter. The demonstration
    // afterwards runs the other way, so the letter is carried from `to` to `from`.
    const glm::vec3 from = slot->Position();
    const glm::vec3 to = piece->GetTransform().Position();
    fader->PlaceCircleAtWorldPoint(from, *camera);
    fader->Show(TutorialHoleSeconds, TutorialDimAlpha);
    fader->OpenCircle(TutorialHoleSeconds);
    auto moveHole = [fader, camera](glm::vec3 start, glm::vec3 end) {
        // The tween runs a plain progress from 0 to 1 and the hole's place is mixed from it: at
        // 0.5, between x = -2 and x = 4, it is at 1. Handles are captured, so a step after the
        // fader or camera has gone does nothing.
        return engine::Tween::To([] { return 0.0f; },
                                 [fader, camera, start, end](float progress) {
                                     if (fader && camera)
                                         fader->PlaceCircleAtWorldPoint(glm::mix(start, end, progress), *camera);
                                 },
                                 1.0f, TutorialHoleSeconds);
    };
    auto toPiece = moveHole(from, to);
    toPiece->SetTarget(fader->Owner());
    co_await *toPiece;

    effects::HintHand::Place(*hand, to);
    auto& transform = hand->GetTransform();
    auto grow = effects::HintHand::GrowTween(transform, HandGrowSeconds);
    grow->SetTarget(*hand);
    co_await *grow;

    PlaceHand(to, 1);
    // Time has passed in the waits above, so a helper stored meanwhile is dropped before this
    // sequence takes its place.
    KillSequence(false);
    piece->ChangeOrder(AbcPuzzleTouchController::DragOrderRise);
    // At the ease of the hand's and the letter's moves, so that the hole stays on them.
    auto toSlot = moveHole(to, from);
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*sequence, transform, HandGrowSeconds);
    effects::HintHand::AppendPress(*sequence, transform, glm::vec2(HandPulseScale), HandPulseSeconds, HandPulses);
    sequence->AppendInterval(TutorialPause);
    effects::HintHand::AppendCarry(*sequence, transform, piece->GetTransform(), from, HandMoveSeconds);
    // Join starts the hole's move together with the carry just appended, not after it; the pause
    // then follows both.
    sequence->Join(toSlot).AppendInterval(TutorialPause);
    effects::HintHand::AppendShrink(*sequence, transform, HandGrowSeconds);
    sequence->AppendInterval(TutorialPause);
    sequence->SetTarget(*hand);
    _helperSequence = sequence;
    co_await *sequence;
    // The letter or the lesson may have gone during the wait, and the letter may already be in
    // place, so all three are checked again before it is installed.
    if (piece && _lesson && !_lesson->IsLetterInstalled()) _lesson->InstallLetterTutorial(*piece);
    co_await fader->HideAsync();
    foundation::FrameTaskExtensions::Run(HideHelpAsync());
}

}  // namespace games::abc_slots
