#include "games/memory_cards/memory_cards_help_controller.hpp"

#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "games/framework/tutorial_fader.hpp"
#include "games/memory_cards/memory_cards_enums.hpp"

namespace games::memory_cards {

namespace {

constexpr float HandScaleSeconds = 0.5f;
constexpr float TutorialPauseSeconds = 0.5f;
constexpr float TutorialPulseCycle = 0.75f;
constexpr float TutorialMoveSeconds = 1;
constexpr float HandPauseSeconds = 0.25f;
constexpr float HandPulseCycle = 1;
constexpr float CardPulseCycle = 0.8f;
constexpr int CardPulses = 2;

}  // namespace

MemoryCardsHelpController::MemoryCardsHelpController(engine::Ref<engine::TaskScope> scope, Parts parts,
                                                     std::shared_ptr<const CardList> currentCards,
                                                     std::shared_ptr<const CardList> pickedCards,
                                                     CheckPickedCard checkPickedCard)
    : ScopedObject(std::move(scope)),
      _parts(std::move(parts)),
      _currentCards(std::move(currentCards)),
      _pickedCards(std::move(pickedCards)),
      _checkPickedCard(std::move(checkPickedCard)) {}

engine::Handle<BaseCardItem> MemoryCardsHelpController::GetClosedRandomCard() const {
    std::vector<engine::Handle<BaseCardItem>> closed;
    for (const auto& card : *_currentCards) {
        if (!card.IsAlive() || !card->IsActiveAndEnabled()) continue;
        if (std::find(_pickedCards->begin(), _pickedCards->end(), card) != _pickedCards->end()) continue;
        closed.push_back(card);
    }
    if (closed.empty()) return {};
    return closed[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int>(closed.size())))];
}

void MemoryCardsHelpController::PlaceHand(const BaseCardItem& card) {
    Hand().SetPosition(card.GetTransform().Position());
    Hand().SetLocalScale(glm::vec3(0));
    _parts.HandHelper->SetActive(true);
}

void MemoryCardsHelpController::PlayHintVoice() {
    if (_parts.AudioController.IsAlive())
        _audioStream =
            _parts.AudioController->PlayLocalizedSound(MemoryCardsAudioEnum::Flip_card_and_find_pairs, _parts.Language);
}

engine::Task<> MemoryCardsHelpController::ShowTutorialAsync() {
    auto first = GetClosedRandomCard();
    if (!first) co_return;
    engine::Handle<BaseCardItem> second;
    for (const auto& card : *_currentCards)
        if (card.IsAlive() && card != first && card->IsEqual(*first)) {
            second = card;
            break;
        }
    if (!second) throw std::logic_error("The tutorial's card has no pair on the board");

    _parts.Input->SetIsLock(true);
    auto& fader = *_parts.TutorialFader;
    glm::vec3 firstAt = first->GetTransform().Position();
    glm::vec3 secondAt = second->GetTransform().Position();
    PlaceHand(*first);
    fader.PlaceCircleAtWorldPoint(firstAt, *_parts.Camera);
    co_await fader.ShowAsync();
    PlayHintVoice();

    auto showHand = engine::New<engine::Sequence>();
    showHand->Append(fader.OpenCircle(TutorialFader::FadeSeconds))
        .Append(engine::DoScale(Hand(), glm::vec3(1), HandScaleSeconds))
        .AppendInterval(TutorialPauseSeconds)
        .Append(foundation::TweenExtensions::DoPulsation(Hand(), PulseSize, TutorialPulseCycle, 1));
    co_await *showHand;
    auto firstPick = _checkPickedCard(first);

    engine::Handle<TutorialFader> faderHandle = _parts.TutorialFader;
    engine::Handle<engine::SceneCamera> camera = _parts.Camera;
    auto circleTravel =
        engine::Tween::To([] { return 0.0f; },
                          [faderHandle, camera, firstAt, secondAt](float progress) {
                              if (faderHandle.IsAlive() && camera.IsAlive())
                                  faderHandle->PlaceCircleAtWorldPoint(glm::mix(firstAt, secondAt, progress), *camera);
                          },
                          1.0f, TutorialMoveSeconds);
    circleTravel->SetTarget(fader);
    auto toSecond = engine::New<engine::Sequence>();
    toSecond->AppendInterval(TutorialPauseSeconds)
        .Append(engine::DoMove(Hand(), secondAt, TutorialMoveSeconds))
        .Join(circleTravel)
        .AppendInterval(TutorialPauseSeconds)
        .Append(foundation::TweenExtensions::DoPulsation(Hand(), PulseSize, TutorialPulseCycle, 1));
    co_await *toSecond;
    auto match = _checkPickedCard(second);

    auto hide = engine::New<engine::Sequence>();
    hide->Append(engine::DoScale(Hand(), glm::vec3(0), HandScaleSeconds)).Join(fader.CloseCircle(HandScaleSeconds));
    hide->Append(fader.Hide());
    co_await *hide;
    _parts.HandHelper->SetActive(false);
    // The input opens only once the pair has been judged and put away.
    co_await firstPick;
    co_await match;
    _parts.Input->SetIsLock(false);
}

engine::Task<> MemoryCardsHelpController::ShowHandHelperAsync() {
    auto card = GetClosedRandomCard();
    if (!card) co_return;
    PlaceHand(*card);
    PlayHintVoice();
    if (_handSequence) _handSequence->Complete();
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(engine::DoScale(Hand(), glm::vec3(1), HandScaleSeconds))
        .AppendInterval(HandPauseSeconds)
        .Append(foundation::TweenExtensions::DoPulsation(Hand(), PulseSize, HandPulseCycle, 1))
        .AppendInterval(HandPauseSeconds)
        .Append(engine::DoScale(Hand(), glm::vec3(0), HandScaleSeconds));
    sequence->SetTarget(*_parts.HandHelper);
    _handSequence = sequence;
    co_await *sequence;
    if (_parts.HandHelper.IsAlive()) _parts.HandHelper->SetActive(false);
}

engine::Task<> MemoryCardsHelpController::HideHandHelperAsync(bool force) {
    if (force && _audioStream) {
        if (_audioStream->IsValid()) _audioStream->Stop(true);
        _audioStream.Reset();
    }
    if (_handSequence) _handSequence->Complete();
    if (_parts.HandHelper.IsAlive()) _parts.HandHelper->SetActive(false);
    co_return;
}

engine::Task<> MemoryCardsHelpController::ShowPulsationHelperAsync() {
    auto card = GetClosedRandomCard();
    if (!card) co_return;
    _lastPulsatedCard = &card->Owner();
    if (_pulsationSequence) _pulsationSequence->Complete();
    auto pulse = foundation::TweenExtensions::DoPulsation(card->GetTransform(), PulseSize, CardPulseCycle, CardPulses);
    _pulsationSequence = pulse;
    co_await *pulse;
}

engine::Task<> MemoryCardsHelpController::HidePulsationHelperAsync(bool) {
    if (_pulsationSequence) _pulsationSequence->Complete();
    if (_lastPulsatedCard.IsAlive()) _lastPulsatedCard->GetTransform().SetLocalScale(glm::vec3(1));
    co_return;
}

}  // namespace games::memory_cards
