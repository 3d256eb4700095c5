/*
 * Picks a closed card from the shared card lists and draws the child's eye to it with a scripted
 * pair, a tapping hand or a pulse of the card. The tutorial awaits one tween sequence after
 * another and opens its two cards through the game's pick callback in between. The hand and pulse
 * hints keep their running tween in a field, so that a later show or hide call can complete it.
 * The tutorial and the hand hint share one hand object and one voice. The card lists are read here
 * and never changed.
 */
#include "games/memory_cards/memory_cards_help_controller.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/memory_cards/memory_cards_enums.hpp"

namespace games::memory_cards {

namespace {

// Also times the closing of the tutorial's circle, so that hand and circle shrink together.
constexpr float HandScaleSeconds = 0.5f;
constexpr float TutorialPauseSeconds = 0.5f;
constexpr float TutorialPulseCycle = 0.75f;
constexpr float TutorialMoveSeconds = 1;
constexpr float HandPauseSeconds = 0.25f;
constexpr float HandPulseCycle = 1;
constexpr float CardPulseCycle = 0.8f;
constexpr int CardPulses = 2;

}  // namespace

// The lists come as shared pointers, so each hint reads the cards as they stand when it runs, not
// as they stood at construction.
MemoryCardsHelpController::MemoryCardsHelpController(GamePartHost& game, engine::Handle<engine::SceneObject> hand,
                                                     std::shared_ptr<const CardList> currentCards,
                                                     std::shared_ptr<const CardList> pickedCards,
                                                     CheckPickedCard checkPickedCard)
    : ScopedObject(engine::Ref<engine::TaskScope>(&game.Tasks())),
      _game(&game),
      _hand(std::move(hand)),
      _currentCards(std::move(currentCards)),
      _pickedCards(std::move(pickedCards)),
      _checkPickedCard(std::move(checkPickedCard)) {}

// Collects the candidates anew on each call and draws one index. With three closed cards the draw
// is Range(0, 3), whose upper bound must be exclusive for the index to stay within the list.
engine::Handle<BaseCardItem> MemoryCardsHelpController::GetClosedRandomCard() const {
    std::vector<engine::Handle<BaseCardItem>> closed;
    for (const auto& card : *_currentCards) {
        // Life is tested first because the second test dereferences the handle.
        if (!card.IsAlive() || !card->IsActiveAndEnabled()) continue;
        if (std::find(_pickedCards->begin(), _pickedCards->end(), card) != _pickedCards->end()) continue;
        closed.push_back(card);
    }
    // Returns before the draw, as an empty list has no valid index. The callers take the empty
    // handle to mean there is nothing to show.
    if (closed.empty()) return {};
    return closed[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int>(closed.size())))];
}

void MemoryCardsHelpController::PlaceHand(const BaseCardItem& card) {
    effects::HintHand::Place(*_hand, card.GetTransform().Position());
}

// Holds the pair's task beside a loop that resets the idle trigger once a frame until the task is
// done.
engine::Task<> MemoryCardsHelpController::ShowTutorialAsync() {
    auto tutorial = PlayTutorialPairAsync();
    while (!tutorial.IsDone()) {
        _game->Hints().Reset(HintTrigger::Idle);
        co_await engine::NextFrame();
    }
    co_await tutorial;
}

// Locks the input, opens both cards, puts the overlay away and unlocks after both picks have
// ended.
engine::Task<> MemoryCardsHelpController::PlayTutorialPairAsync() {
    auto first = GetClosedRandomCard();
    if (!first) co_return;
    engine::Handle<BaseCardItem> second;
    for (const auto& card : *_currentCards)
        if (card.IsAlive() && card != first && card->IsEqual(*first)) {
            second = card;
            break;
        }
    // Thrown before the input is locked, so a board without the pair leaves the input as it was.
    if (!second) throw std::logic_error("The tutorial's card has no pair on the board");

    auto& input = _game->Input();
    input.SetIsLock(true);
    auto& fader = _game->Fader();
    auto& camera = _game->Camera();
    glm::vec3 firstAt = first->GetTransform().Position();
    glm::vec3 secondAt = second->GetTransform().Position();
    PlaceHand(*first);
    fader.PlaceCircleAtWorldPoint(firstAt, camera);
    co_await fader.ShowAsync();
    _voice = _game->PlayVoice(MemoryCardsAudioEnum::Flip_card_and_find_pairs);

    auto showHand = engine::New<engine::Sequence>();
    showHand->Append(fader.OpenCircle(TutorialFader::FadeSeconds));
    effects::HintHand::AppendGrow(*showHand, Hand(), HandScaleSeconds);
    showHand->AppendInterval(TutorialPauseSeconds);
    effects::HintHand::AppendPress(*showHand, Hand(), PulseSize, TutorialPulseCycle, 1);
    co_await *showHand;
    // The pick is kept rather than awaited, so the hand can travel on while it runs. Both picks
    // are awaited before the input opens.
    auto firstPick = _checkPickedCard(first);

    // The tween's callback holds handles and tests them, so a step that comes after the fader or
    // camera is gone does nothing.
    engine::Handle<TutorialFader> faderHandle(&fader);
    engine::Handle<engine::SceneCamera> cameraHandle(&camera);
    // Progress runs from 0 to 1 and blends the two positions. From x = -2 to x = 2, a progress of
    // 0.25 puts the circle at x = -1.
    auto circleTravel = engine::Tween::To([] { return 0.0f; },
                                          [faderHandle, cameraHandle, firstAt, secondAt](float progress) {
                                              if (faderHandle.IsAlive() && cameraHandle.IsAlive())
                                                  faderHandle->PlaceCircleAtWorldPoint(
                                                      glm::mix(firstAt, secondAt, progress), *cameraHandle);
                                          },
                                          1.0f, TutorialMoveSeconds);
    circleTravel->SetTarget(fader);
    auto toSecond = engine::New<engine::Sequence>();
    toSecond->AppendInterval(TutorialPauseSeconds);
    effects::HintHand::AppendMove(*toSecond, Hand(), secondAt, TutorialMoveSeconds);
    // Joined to the hand's move instead of appended after it, and of the same length, so the
    // circle travels with the hand. The press then starts 0.5 + 1 + 0.5 = 2 seconds into the
    // sequence.
    toSecond->Join(circleTravel).AppendInterval(TutorialPauseSeconds);
    effects::HintHand::AppendPress(*toSecond, Hand(), PulseSize, TutorialPulseCycle, 1);
    co_await *toSecond;
    auto match = _checkPickedCard(second);

    auto hide = engine::New<engine::Sequence>();
    effects::HintHand::AppendShrink(*hide, Hand(), HandScaleSeconds);
    hide->Join(fader.CloseCircle(HandScaleSeconds));
    hide->Append(fader.Hide());
    co_await *hide;
    _hand->SetActive(false);
    // The input opens only once the pair has been judged and put away.
    co_await firstPick;
    co_await match;
    input.SetIsLock(false);
}

engine::Task<> MemoryCardsHelpController::ShowHandHelperAsync() {
    auto card = GetClosedRandomCard();
    if (!card) co_return;
    PlaceHand(*card);
    _voice = _game->PlayVoice(MemoryCardsAudioEnum::Flip_card_and_find_pairs);
    if (_handSequence) _handSequence->Complete();
    auto sequence = engine::New<engine::Sequence>();
    // The tap takes a single scale, so the x of PulseSize serves for both axes, which are equal at
    // 1.2.
    effects::HintHand::AppendTap(*sequence, Hand(),
                                 {.scaleSeconds = HandScaleSeconds,
                                  .pause = HandPauseSeconds,
                                  .pulseSize = PulseSize.x,
                                  .pulseSeconds = HandPulseCycle,
                                  .pulses = 1});
    sequence->SetTarget(*_hand);
    // Stored before the await, so that a hide call can complete the sequence while this coroutine
    // is suspended.
    _handSequence = sequence;
    co_await *sequence;
    if (_hand.IsAlive()) _hand->SetActive(false);
}

// Without force the spoken line plays on and just the hand goes. The tutorial's sequences are
// locals, so this call does not complete them.
engine::Task<> MemoryCardsHelpController::HideHandHelperAsync(bool force) {
    if (force) _voice.Stop();
    if (_handSequence) _handSequence->Complete();
    if (_hand.IsAlive()) _hand->SetActive(false);
    co_return;
}

engine::Task<> MemoryCardsHelpController::ShowPulsationHelperAsync() {
    auto card = GetClosedRandomCard();
    if (!card) co_return;
    // Remembered so that the hide call can find this card again and reset its scale.
    _lastPulsatedCard = &card->Owner();
    if (_pulsationSequence) _pulsationSequence->Complete();
    auto pulse = foundation::TweenExtensions::DoPulsation(card->GetTransform(), PulseSize, CardPulseCycle, CardPulses);
    _pulsationSequence = pulse;
    co_await *pulse;
}

// Sets the scale to 1 itself after completing the tween, so cards must rest at scale 1. The force
// flag makes no difference here.
engine::Task<> MemoryCardsHelpController::HidePulsationHelperAsync(bool) {
    if (_pulsationSequence) _pulsationSequence->Complete();
    if (_lastPulsatedCard.IsAlive()) _lastPulsatedCard->GetTransform().SetLocalScale(glm::vec3(1));
    co_return;
}

}  // namespace games::memory_cards
