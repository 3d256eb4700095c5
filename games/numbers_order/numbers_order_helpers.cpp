/*
 * Plays the hints as tweens of one shared hand and, for the tutorial and the pulse, of the number
 * itself. Each hint asks the board for the correct number when it starts, and those that use the
 * hand also ask for its cloud; without them it ends early. The running animation and voice are
 * held in two members, so a new hint can stop the previous one and HideHelpAsync can stop either.
 * The tutorial differs from the rest: it locks input and places the number for the child.
 */
#include "games/numbers_order/numbers_order_helpers.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/numbers_order/numbers_order_enums.hpp"
#include "games/numbers_order/numbers_part.hpp"

namespace games::numbers_order {

NumbersOrderHelpersManager::NumbersOrderHelpersManager(engine::Ref<engine::TaskScope> scope,
                                                       engine::Handle<GamePartHost> host,
                                                       engine::Handle<engine::SceneObject> hand,
                                                       engine::Handle<NumbersPart> numbersPart)
    : ScopedObject(std::move(scope)),
      _host(std::move(host)),
      _helperHand(std::move(hand)),
      _numbersPart(std::move(numbersPart)) {}

void NumbersOrderHelpersManager::Register(GameHints& hints) {
    using Self = NumbersOrderHelpersManager;
    // The tutorial has no hide method, unlike the four below: it puts the hand away and unlocks
    // the input itself at its end.
    hints.Register(TutorialHint, *this, &Self::TutorialAsync);
    hints.Register(TutorialImitationHint, *this, &Self::TutorialImitationAsync, &Self::HideHelpAsync);
    hints.Register(MoveImitationHint, *this, &Self::MoveImitationAsync, &Self::HideHelpAsync);
    hints.Register(ShakeHint, *this, &Self::PulsationAsync, &Self::HideHelpAsync);
    // Runs the same animation as MoveImitationHint; the separate id lets the settings trigger it
    // on its own terms.
    hints.Register(WrongActionsImitationHint, *this, &Self::MoveImitationAsync, &Self::HideHelpAsync);
}

void NumbersOrderHelpersManager::StopVoice() { _helperStream.Stop(); }

// Call this before storing another animation: the member holds one, and an earlier tween that is
// merely overwritten could no longer be stopped from here.
void NumbersOrderHelpersManager::KillSequence() {
    if (_helperSequence) _helperSequence->Kill(true);
    _helperSequence = {};
}

engine::Task<> NumbersOrderHelpersManager::TutorialAsync() {
    auto& input = _host->Input();
    // Held through the whole tutorial, so the child cannot drag the number while it is being
    // carried. The early return below and the last line both release it.
    input.SetIsLock(true);
    auto& part = *_numbersPart;
    bool anyInteractable = false;
    for (const auto& number : part.NumberBehaviours()) anyInteractable = anyInteractable || number->IsInteractable();
    auto* number = part.TryToGetCorrectNumberBehaviour();
    auto* cloud = part.TryToGetCorrectCloudBehaviour();
    if (!anyInteractable || !number || !cloud) {
        input.SetIsLock(false);
        co_return;
    }
    engine::Handle<NumberBehaviour> numberHandle(number);
    engine::Handle<CloudBehaviour> cloudHandle(cloud);
    auto& hand = _helperHand->GetTransform();
    const glm::vec3 from = number->GetTransform().Position();
    const glm::vec3 to = cloud->GetTransform().Position();
    hand.SetPosition(from);
    // Starts at nothing because the grow tween below brings the hand up to size.
    hand.SetLocalScale(glm::vec3(0));
    StopVoice();
    _helperStream = _host->PlayVoice(NumbersOrderAudioEnum::Number_is_missing);

    auto& fader = _host->Fader();
    auto& camera = _host->Camera();
    fader.PlaceCircleAtWorldPoint(from, camera);
    fader.Show(FaderShowSeconds, FaderAlpha);
    fader.OpenCircle(CircleOpenSeconds)->SetEase(engine::Ease::OutBack);
    auto grow = effects::HintHand::GrowTween(hand, HandGrowSeconds, engine::Ease::OutBack);
    grow->SetTarget(*_helperHand);
    // Awaiting the hand alone is enough: it grows for 1 second, while the overlay shown beside it
    // takes 1 and the circle 0.6.
    co_await *grow;

    KillSequence();
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendPress(*sequence, hand, glm::vec2(HandPulse), 2 * TutorialPulseSeconds, 1);
    engine::Handle<TutorialFader> faderHandle(&fader);
    engine::Handle<engine::SceneCamera> cameraHandle(&camera);
    // Appended after the press, so the number rises to the dragging layer just as it starts to
    // move.
    sequence->AppendCallback([numberHandle] {
        if (numberHandle) numberHandle->SetLayer(NumbersPlacer::NumberActiveOrder);
    });
    auto carry = engine::DoMove(number->GetTransform(), to, TutorialMoveSeconds);
    // Keeps the opening in the overlay on the number while it travels. The handles are tested on
    // each update because the objects may go before the tween does.
    carry->OnUpdate([numberHandle, faderHandle, cameraHandle] {
        if (numberHandle && faderHandle && cameraHandle)
            faderHandle->PlaceCircleAtWorldPoint(numberHandle->GetTransform().Position(), *cameraHandle);
    });
    effects::HintHand::AppendMove(*sequence, hand, to, TutorialMoveSeconds);
    // Joins the hand's move appended just above, so the order of the two lines matters. Both take
    // 2 seconds to the same point, which keeps the number under the hand.
    sequence->Join(carry);
    sequence->SetTarget(*_helperHand);
    _helperSequence = sequence;
    co_await *sequence;
    _helperSequence = {};

    fader.CloseCircle(CloseSeconds)->SetEase(engine::Ease::OutBack);
    fader.Hide(CloseSeconds);
    // The carry has only moved the number's transform; the placer is what puts it on the cloud.
    // Both handles are checked because either object may have gone during the waits.
    if (numberHandle && cloudHandle) part.Placer().PlaceNumber(*numberHandle, *cloudHandle);
    auto shrink = effects::HintHand::ShrinkTween(hand, HandGrowSeconds, engine::Ease::InBack);
    shrink->SetTarget(*_helperHand);
    co_await *shrink;
    input.SetIsLock(false);
}

// Moves the hand alone; the number stays put for the child to drag. Callers start the voice first,
// because its length sets the pace.
engine::Task<> NumbersOrderHelpersManager::HandMoveAsync() {
    auto* number = _numbersPart->TryToGetCorrectNumberBehaviour();
    auto* cloud = _numbersPart->TryToGetCorrectCloudBehaviour();
    if (!number || !cloud) co_return;
    // A voice of 3 seconds gives a step of 1, so the press, move and shrink get 2, 2 and 1
    // seconds. A voice of exactly 2 seconds is not longer than LongVoice and gives 1, 1 and 0.5.
    const float step = _helperStream.Length() > LongVoice ? LongStep : ShortStep;
    auto& hand = _helperHand->GetTransform();
    hand.SetPosition(number->GetTransform().Position());
    // Set to full size directly, since an earlier shrink or HideHelpAsync leaves the hand at zero.
    hand.SetLocalScale(glm::vec3(1));
    KillSequence();
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendPress(*sequence, hand, glm::vec2(HandPulse), 2 * step, 1);
    effects::HintHand::AppendMove(*sequence, hand, cloud->GetTransform().Position(), 2 * step);
    effects::HintHand::AppendShrink(*sequence, hand, step, engine::Ease::InBack);
    sequence->SetTarget(*_helperHand);
    _helperSequence = sequence;
    co_await *sequence;
}

engine::Task<> NumbersOrderHelpersManager::TutorialImitationAsync() {
    StopVoice();
    _helperStream = _host->PlayVoice(NumbersOrderAudioEnum::Number_is_missing);
    co_await HandMoveAsync();
}

engine::Task<> NumbersOrderHelpersManager::MoveImitationAsync() {
    StopVoice();
    _helperStream = _host->PlayVoice(NumbersOrderAudioEnum::Put_the_numbers_in_order);
    co_await HandMoveAsync();
}

engine::Task<> NumbersOrderHelpersManager::PulsationAsync() {
    KillSequence();
    auto* number = _numbersPart->TryToGetCorrectNumberBehaviour();
    if (!number) co_return;
    // The default scale is used rather than the current one, so a pulse that begins on an already
    // enlarged number does not enlarge it further.
    glm::vec3 scale = _numbersPart->NumberDefaultScale();
    auto pulse = engine::DoScale(number->GetTransform(), glm::vec3(scale.x * NumberPulse, scale.y * NumberPulse, 0),
                                 NumberPulseHalf);
    // Four half-second loops make 2 seconds: up to 1.2 times the default, back, and the same
    // again. The count has to stay even, or the number would end enlarged.
    pulse->SetLoops(NumberPulseLoops, engine::LoopType::Yoyo);
    pulse->SetTarget(number->Owner());
    _helperSequence = pulse;
    co_await *pulse;
}

engine::Task<> NumbersOrderHelpersManager::HideHelpAsync(bool) {
    StopVoice();
    KillSequence();
    if (_helperHand) _helperHand->GetTransform().SetLocalScale(glm::vec3(0));
    // Nothing is awaited here; this statement is what makes the method a coroutine.
    co_return;
}

}  // namespace games::numbers_order
