/*
 * Runs a memory cards level as a chain of coroutines, from dealing and previewing the cards to the
 * praise after the last pair. A tap arrives at OnCardPicked and passes through CheckPickedCard to
 * OpenCardAsync, which compares two cards and either closes them or hands them to
 * PutPairAwayAsync. The lists _currentCards and _pickedCards carry the state between these steps
 * and are shared with the help controller, so they are changed in place. Coroutines that wait
 * while walking the board work on a copy of the list.
 */
#include "games/memory_cards/memory_cards_game.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/property_tweens.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

namespace games::memory_cards {

void MemoryCardsGame::BackgroundColorData::Fields(engine::FieldTable<BackgroundColorData>& t) {
    t.Add("type", &BackgroundColorData::Type).Required();
    t.Add("color", &BackgroundColorData::Color).Required();
}

void MemoryCardsGame::Fields(engine::FieldTable<MemoryCardsGame>& t) {
    t.Add("levelDataStorage", &MemoryCardsGame::_levelDataStorage).Required();
    t.Add("cardBackDataStorage", &MemoryCardsGame::_cardBackDataStorage).Required();
    t.Add("difficultyConfigs", &MemoryCardsGame::_difficultyConfigs).Required();
    t.Add("placeholders", &MemoryCardsGame::_placeholders).Required();
    t.Add("cardItemsPoolTasks", &MemoryCardsGame::_cardItemsPoolTasks).Required();
    t.Add("poolController", &MemoryCardsGame::_poolController).Required();
    t.Add("background", &MemoryCardsGame::_background).Required();
    t.Add("colorData", &MemoryCardsGame::_colorData);
    t.Add("matchParticles", &MemoryCardsGame::_matchParticles).Required();
    t.Add("labelContainer", &MemoryCardsGame::_labelContainer).Required();
    t.Add("label", &MemoryCardsGame::_label).Required();
    // The particles, the hand and the color data are not required: an empty particle list shows
    // nothing, the hand falls back to the template's, and a missing color is logged.
    t.Add("winParticles", &MemoryCardsGame::_winParticles);
    t.Add("handHelper", &MemoryCardsGame::_handHelper);
}

std::optional<std::string> MemoryCardsGame::BackgroundMusicKey() const {
    return engine::EnumKey(MemoryCardsAudioEnum::Background_music_22).ToString();
}

void MemoryCardsGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    TouchController = engine::New<games::TouchController>(&Hints(), SharedInput());
    _cardBackTypes.emplace(_cardBackDataStorage->GetAllCardBackTypes());
    _cardsFactory.emplace(_cardItemsPoolTasks, _poolController, GameLanguage(), Parts().Audio);
    // Has to be settled before the help controller is built, which is handed the hand below.
    if (!_handHelper) _handHelper = Parts().Hand;
    engine::Handle<MemoryCardsGame> self(this);
    _helpController = engine::New<MemoryCardsHelpController>(
        *this, _handHelper, _currentCards, _pickedCards,
        [self](engine::Handle<BaseCardItem> card) { return self->CheckPickedCard(std::move(card)); });
}

void MemoryCardsGame::InitializeHelpers() {
    Game::InitializeHelpers();
    Hints().SetEnabled(true);
    // Dereferences the controller made in InitializeGamePlay, which therefore must have run
    // before.
    auto& help = *_helpController;
    RegisterHint(TutorialHint, help, &MemoryCardsHelpController::ShowTutorialAsync);
    RegisterHint(HandHint, help, &MemoryCardsHelpController::ShowHandHelperAsync,
                 &MemoryCardsHelpController::HideHandHelperAsync);
    RegisterHint(PulsationHint, help, &MemoryCardsHelpController::ShowPulsationHelperAsync,
                 &MemoryCardsHelpController::HidePulsationHelperAsync);
    RegisterHint(IntroHandHint, help, &MemoryCardsHelpController::ShowHandHelperAsync,
                 &MemoryCardsHelpController::HideHandHelperAsync);
}

void MemoryCardsGame::OnDestroyed() {
    Game::OnDestroyed();
    for (const auto& card : *_currentCards)
        if (card.IsAlive()) card->Dispose();
}

// A level: the pairs are dealt face down, shown open for a moment, and closed again; then the
// child opens two at a time.
engine::Task<> MemoryCardsGame::StartLevelAsync(LevelRef levelData) {
    Hints().Reset(HintTrigger::Idle);
    co_await LevelPrologueAsync();
    _difficulty = _difficultyConfigs->GetDifficultyData(CurrentDifficulty());
    // Taken now because levelData is moved away in the next call.
    std::string id = levelData->Id();
    co_await Game::StartLevelAsync(std::move(levelData));
    // Started without being awaited, so this method finishes while the cards are still being
    // dealt. The id is passed by value and lives on in the coroutine.
    foundation::FrameTaskExtensions::Run(PlayLevelAsync(id));
}

engine::Task<> MemoryCardsGame::PlayLevelAsync(std::string levelId) {
    co_await DealCardsAsync(levelId);
    co_await ShowCardsAsync();
    // Listening begins after the preview. PutPairAwayAsync removes the listener again before a
    // card returns to the pool, so a reused card does not report to the game twice.
    for (const auto& card : *_currentCards) card->Picked().Add(this, &MemoryCardsGame::OnCardPicked);
    co_await PlayIntroTutorialAsync();
    SetInteractable(true);
    UnlockInputAndHelpers();
}

engine::Task<> MemoryCardsGame::DealCardsAsync(std::string levelId) {
    _labelContainer->alpha = 0;
    CardsBackType backType = _cardBackTypes->Get();
    PaintBackground(backType);
    const auto& levelCards = _levelDataStorage->GetCardsData(levelId);
    _contentType = levelCards.ContentType;
    *_currentCards = _cardsFactory->CreateCards(levelCards, _cardBackDataStorage->GetBackDataByType(backType),
                                                _placeholders, _difficulty->PairsAmount);
    // Works on the cards in _currentCards, so it must follow their creation. PlayLevelAsync turns
    // them on again after the preview.
    SetInteractable(false);
    // The sound is held so that PlayIntroTutorialAsync can wait for its end and NameCardAsync can
    // cut it short.
    _startPhrase = PlayVoice(IsFirstLevelInSession() ? MemoryCardsAudioEnum::Look_we_have_a_secret_cards_here
                                                     : MemoryCardsAudioEnum::Whats_hiden_inside_lets_find_out);
    co_await engine::Delay(StartLevelDelay);
    std::vector<engine::Task<>> shows;
    // Spreads a fixed total over the board: 12 cards at 1.2 seconds appear 0.1 seconds apart, and
    // more cards come faster.
    float stagger = ShowCardsDuration / static_cast<float>(_currentCards->size());
    // Iterates over a copy, since the loop suspends at each delay and the shared list may change
    // meanwhile.
    for (const auto& card : CardList(*_currentCards)) {
        shows.push_back(card->ShowAnimationAsync());
        co_await engine::Delay(stagger);
        PlayEffect(MemoryCardsAudioEnum::Card_Appear);
    }
    co_await engine::WhenAll(std::move(shows));
}

// Every card opens for the difficulty's moment, then all close together.
engine::Task<> MemoryCardsGame::ShowCardsAsync() {
    auto cards = *_currentCards;
    PlayEffect(MemoryCardsAudioEnum::Card_Open);
    co_await engine::WhenAll(cards, &BaseCardItem::OpenAnimationAsync);
    co_await engine::Delay(_difficulty->ShowCardsDuration);
    PlayEffect(MemoryCardsAudioEnum::Card_Close);
    co_await engine::WhenAll(cards, &BaseCardItem::CloseAnimationAsync);
}

// Once the opening phrase is said, the session's first level plays its intro hint.
engine::Task<> MemoryCardsGame::PlayIntroTutorialAsync() {
    Hints().ResetAll();
    co_await engine::Until([this] { return !_startPhrase.IsPlaying(); });
    Hints().ResetAll();
    // The result is dropped: the level goes on whether or not a hint was played.
    if (IsFirstLevelInSession()) (void)co_await Hints().TryAsync(IntroTutorial);
}

void MemoryCardsGame::OnCardPicked(BaseCardItem* card) {
    Hints().Reset(HintTrigger::Idle);
    Hints().HideAll();
    foundation::FrameTaskExtensions::Run(CheckPickedCard(card));
}

engine::Task<> MemoryCardsGame::CheckPickedCard(engine::Handle<BaseCardItem> card) {
    // Only the first card of an attempt vibrates here. The test must come before OpenCardAsync,
    // which adds the card to the picks.
    if (_pickedCards->empty()) Vibrate();
    PlayEffect(MemoryCardsAudioEnum::Tap_3);
    return OpenCardAsync(std::move(card));
}

// The first card of an attempt waits for the second; two equal cards are a pair, two different
// ones a mistake that closes them again. The last pair wins the level.
engine::Task<> MemoryCardsGame::OpenCardAsync(engine::Handle<BaseCardItem> card) {
    // Read before the new card is added; an empty handle marks the start of an attempt.
    engine::Handle<BaseCardItem> first = _pickedCards->empty() ? engine::Handle<BaseCardItem>() : _pickedCards->front();
    _pickedCards->push_back(card);
    // Picking A leaves the board open for a second card; picking B then shuts it until the two are
    // judged, so no third tap joins in.
    SetInteractable(!first);
    // Must follow the line above, which may just have enabled this card too; otherwise it could be
    // tapped again and paired with itself.
    card->SetInteractable(false);
    co_await card->OpenAnimationAsync();
    if (!first) co_return;
    co_await engine::Delay(SecondCardOpenDelay);

    if (first->IsEqual(*card)) {
        Vibrate();
        // The pair leaves the board list before it flies, so SetInteractable no longer reaches it,
        // and an empty list tells that this was the last pair. With four cards left, two remain
        // and the level goes on.
        std::erase_if(*_currentCards, [this](const engine::Handle<BaseCardItem>& current) {
            return std::ranges::find(*_pickedCards, current) != _pickedCards->end();
        });
        bool last = _currentCards->empty();
        co_await PutPairAwayAsync(last);
        if (last) co_return foundation::FrameTaskExtensions::Run(CompleteLevelAsync());
    } else {
        VibrateError();
        ReportMistake();
        PlayEffect(MemoryCardsAudioEnum::Negative_flip);
        co_await engine::WhenAll(*_pickedCards, &BaseCardItem::CloseAnimationAsync);
        // Cleared only after both cards have closed, so that the next pick counts as a first one.
        _pickedCards->clear();
    }
    // Also wakes the two mistaken cards, which were switched off when picked.
    SetInteractable(true);
}

// The pair flies to the middle, one card is named, and both go.
engine::Task<> MemoryCardsGame::PutPairAwayAsync(bool last) {
    // Stays locked until the pair is back in the pool and the picks are cleared.
    Input().SetIsLock(true);
    PlayEffect(MemoryCardsAudioEnum::Card_Match);
    auto pair = *_pickedCards;
    co_await engine::WhenAll(pair, &BaseCardItem::FlyToAsync, MatchPoint, MatchScale, CardsMatchFlyDuration,
                             WiningCardSortingOrder);
    // Both cards now lie on the same point at the same size, so one is hidden and the other is
    // named.
    pair.front()->Owner().SetActive(false);
    // The confetti sets off with the last pair, so that it has fallen into view by the time the
    // card goes, and the board is never bare while the win sounds.
    if (last) {
        ShowWinParticles(true);
        CelebrateWin();
    }
    co_await NameCardAsync(pair.back());
    if (last) {
        LockInputAndHelpers();
        // Holds the last pair back from the pool until the win sound has run its length.
        co_await engine::Delay(LengthOf(PlayEffect(MemoryCardsAudioEnum::Win_15)));
    }
    for (const auto& card : pair) {
        card->Picked().Remove(this, &MemoryCardsGame::OnCardPicked);
        card->ReturnToPool();
    }
    _pickedCards->clear();
    Input().SetIsLock(false);
}

// The card's word is shown (a letter card shows itself) and said; an animal plays its win.
engine::Task<> MemoryCardsGame::NameCardAsync(engine::Handle<BaseCardItem> card) {
    if (_contentType != CardContentType::Text_Letters) {
        _label->SetText(Text(card->GetLocalizationKey()));
        engine::DoFade(*_labelContainer, 1, LabelFadeSeconds);
    }
    _matchParticles->Owner().SetActive(true);
    _matchParticles->Play();
    PlayEffect(MemoryCardsAudioEnum::Card_Disappear);
    // Keeps the opening phrase from talking over the card's name when a pair is found early.
    _startPhrase.Stop();
    if (auto* animal = dynamic_cast<SpineCardItem*>(card.TryGet()); animal && _contentType == CardContentType::Spine)
        co_await animal->PlayAnimalWiningAnimationAsync(GameLanguage());
    else
        co_await card->PlayLocalizedAudioAsync();
    // Not awaited, so the label fades while the card hides. For letters the container is still at
    // the zero alpha set in DealCardsAsync.
    engine::DoFade(*_labelContainer, 0, LabelFadeSeconds);
    co_await card->HideAnimationAsync();
    card->Owner().SetActive(false);
}

// A won level is praised, and rated.
engine::Task<> MemoryCardsGame::CompleteLevelAsync() {
    Hints().ResetAll();
    // Waits out the praise before the particles and the music stop and the base class completes
    // the level.
    co_await engine::Delay(LengthOf(PlayVoice(_finishVoiceOvers.Get())));
    ShowWinParticles(false);
    StopBackgroundMusic();
    ReportRatePoint(RateType::CompleteLevel);
    co_await Game::CompleteLevelAsync();
}

engine::Task<> MemoryCardsGame::PrepareNextLevelAsync() {
    // After a win the list is already empty; cards are found here only if the level ended with
    // pairs still on the board.
    for (const auto& card : *_currentCards)
        if (card.IsAlive()) card->Owner().SetActive(false);
    co_await Game::PrepareNextLevelAsync();
}

void MemoryCardsGame::ShowWinParticles(bool shown) {
    for (const auto& particles : _winParticles)
        if (particles.IsAlive()) particles->SetActive(shown);
}

void MemoryCardsGame::PaintBackground(CardsBackType type) {
    auto entry = std::ranges::find(_colorData, type, &BackgroundColorData::Type);
    if (entry != _colorData.end()) return void(_background->style.tint = entry->Color);
    // A missing color does not stop the level: the background keeps its former tint.
    foundation::DevLog::LogError(foundation::LogTags::Game(),
                                 fmt::format("Background color for card type {} is absent", engine::EnumName(type)));
}

// Reaches only cards in _currentCards, so a matched pair on its way out keeps its state.
void MemoryCardsGame::SetInteractable(bool interactable) {
    for (const auto& card : *_currentCards)
        if (card.IsAlive()) card->SetInteractable(interactable);
}

}  // namespace games::memory_cards
