#include "games/memory_cards/memory_cards_game.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

namespace games::memory_cards {

namespace {
double EngineTime() { return engine::Runtime::Exists() ? engine::Runtime::Current().Time().time : 0.0; }
}  // namespace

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
    t.Add("winParticles", &MemoryCardsGame::_winParticles);
    t.Add("handHelper", &MemoryCardsGame::_handHelper);
}

std::optional<std::string> MemoryCardsGame::BackgroundMusicKey() const {
    return engine::EnumKey(MemoryCardsAudioEnum::Background_music_22).ToString();
}

void MemoryCardsGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    TouchController = engine::New<games::TouchController>(&Hints(), Services.GamePlayInput);
    _cardBackTypes.emplace(_cardBackDataStorage->GetAllCardBackTypes());
    _cardsFactory.emplace(_cardItemsPoolTasks, _poolController, GameLanguage(), Parts().Audio);
    if (!_handHelper) _handHelper = Parts().Hand;
    engine::Handle<TutorialFader> fader(Parts().TutorialFader.TryGet());
    engine::Handle<MemoryCardsGame> self(this);
    _helpController = engine::New<MemoryCardsHelpController>(
        engine::Ref<engine::TaskScope>(&Tasks()),
        MemoryCardsHelpController::Parts{Parts().Audio, Services.GamePlayInput, fader, _handHelper, Parts().Camera,
                                         VoiceLanguage()},
        _currentCards, _pickedCards,
        [self](engine::Handle<BaseCardItem> card) { return self->CheckPickedCard(std::move(card)); });
}

void MemoryCardsGame::InitializeHelpers() {
    Game::InitializeHelpers();
    Hints().SetEnabled(true);
    auto& help = *_helpController;
    RegisterHint(TutorialHint, &MemoryCardsGame::ShowTutorialFirstSessionAsync);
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

engine::Task<> MemoryCardsGame::StartLevelAsync(LevelRef levelData) {
    Hints().Reset(HintTrigger::Idle);
    if (!IsFirstLevelInSession() && _playerFirstTimeInGame) {
        engine::Handle<MemoryCardsGame> self(this);
        co_await ShowTransitionAsync([self] { return self->PrepareNextLevelAsync(); });
        co_await StartProcessAsync(std::move(levelData));
        co_return;
    }
    std::string id = levelData->Id();
    co_await StartProcessAsync(std::move(levelData));
    _playerFirstTimeInGame.emplace(id, true);
}

engine::Task<> MemoryCardsGame::StartProcessAsync(LevelRef levelData) {
    _currentDifficultyData = _difficultyConfigs->GetDifficultyData(DifficultyProvider()->CurrentDifficulty());
    std::string id = levelData->Id();
    co_await Game::StartLevelAsync(std::move(levelData));
    foundation::FrameTaskExtensions::Run(StartGameFlowAsync(id));
}

engine::Task<> MemoryCardsGame::StartGameFlowAsync(std::string levelId) {
    _labelContainer->alpha = 0;
    CardsBackType backType = _cardBackTypes->Get();
    UpdateBackgroundColor(backType);
    const auto& backData = _cardBackDataStorage->GetBackDataByType(backType);
    const auto& levelCards = _levelDataStorage->GetCardsData(levelId);
    _currentContentType = levelCards.ContentType;
    *_currentCards =
        _cardsFactory->CreateCards(levelCards, backData, _placeholders, _currentDifficultyData->PairsAmount);
    SetInteractable(*_currentCards, false);

    co_await ProcessLevelStartFlowAsync();
    for (const auto& card : *_currentCards) card->Picked().Add(this, &MemoryCardsGame::OnCardPicked);
    co_await PlayIntroTutorialAsync();
    SetInteractable(*_currentCards, true);
    UnlockInputAndHelpers();
}

engine::Task<> MemoryCardsGame::ProcessLevelStartFlowAsync() {
    _startPhraseStartTime = EngineTime();
    _startPhraseAudioStream =
        PlayVoice(IsFirstLevelInSession() ? MemoryCardsAudioEnum::Look_we_have_a_secret_cards_here
                                          : MemoryCardsAudioEnum::Whats_hiden_inside_lets_find_out);
    co_await engine::Delay(StartLevelDelay);
    auto cards = *_currentCards;
    std::vector<engine::Task<>> shows;
    float stagger = ShowCardsDuration / static_cast<float>(cards.size());
    for (const auto& card : cards) {
        shows.push_back(card->ShowAnimationAsync());
        co_await engine::Delay(stagger);
        PlayEffect(MemoryCardsAudioEnum::Card_Appear);
    }
    co_await engine::WhenAll(std::move(shows));

    PlayEffect(MemoryCardsAudioEnum::Card_Open);
    co_await engine::WhenAll(cards, &BaseCardItem::OpenAnimationAsync);
    co_await engine::Delay(_currentDifficultyData->ShowCardsDuration);
    PlayEffect(MemoryCardsAudioEnum::Card_Close);
    co_await engine::WhenAll(cards, &BaseCardItem::CloseAnimationAsync);
}

engine::Task<> MemoryCardsGame::PlayIntroTutorialAsync() {
    Hints().ResetAll();
    double phraseEnds = _startPhraseStartTime + LengthOf(_startPhraseAudioStream);
    co_await engine::Until([phraseEnds] { return EngineTime() >= phraseEnds; });
    Hints().ResetAll();
    if (IsFirstLevelInSession()) (void)co_await Hints().TryAsync(IntroTutorial);
}

void MemoryCardsGame::OnCardPicked(BaseCardItem* card) {
    Hints().Reset(HintTrigger::Idle);
    Hints().HideAll();
    foundation::FrameTaskExtensions::Run(CheckPickedCard(card));
}

engine::Task<> MemoryCardsGame::CheckPickedCard(engine::Handle<BaseCardItem> card) {
    if (_pickedCards->empty()) Vibrate();
    PlayEffect(MemoryCardsAudioEnum::Tap_3);
    return ProcessPickedCardAsync(std::move(card));
}

engine::Task<> MemoryCardsGame::ProcessPickedCardAsync(engine::Handle<BaseCardItem> card) {
    engine::Handle<BaseCardItem> previous =
        _pickedCards->empty() ? engine::Handle<BaseCardItem>() : _pickedCards->front();
    _pickedCards->push_back(card);
    SetInteractable(*_currentCards, !previous);
    card->SetInteractable(false);
    co_await card->OpenAnimationAsync();
    if (!previous) co_return;
    co_await engine::Delay(SecondCardOpenDelay);

    if (previous->IsEqual(*card)) {
        Vibrate();
        std::erase_if(*_currentCards, [this](const engine::Handle<BaseCardItem>& current) {
            return std::find(_pickedCards->begin(), _pickedCards->end(), current) != _pickedCards->end();
        });
        bool finished = _currentCards->empty();
        co_await ProcessCardsMatchAsync(finished);
        if (finished)
            foundation::FrameTaskExtensions::Run(CompleteLevelAsync());
        else
            SetInteractable(*_currentCards, true);
        co_return;
    }
    VibrateError();
    ReportMistake();
    co_await ProcessCardsWrongAsync();
    _pickedCards->clear();
    SetInteractable(*_currentCards, true);
}

engine::Task<> MemoryCardsGame::ProcessCardsMatchAsync(bool finished) {
    Services.GamePlayInput->SetIsLock(true);
    PlayEffect(MemoryCardsAudioEnum::Card_Match);
    auto picked = *_pickedCards;
    co_await engine::WhenAll(picked, &BaseCardItem::FlyToAsync, MatchPoint, MatchScale, CardsMatchFlyDuration,
                             WiningCardSortingOrder);

    picked.front()->Owner().SetActive(false);
    // The confetti sets off with the last pair, so that it has fallen into view by the time the
    // card goes, and the board is never bare while the win sounds.
    if (finished) ShowWinParticles(true);
    engine::Handle<BaseCardItem> shown = picked.back();
    if (_currentContentType != CardContentType::Text_Letters) {
        const std::string& key = shown->GetLocalizationKey();
        _label->SetText(Text(key));
        engine::DoFade(*_labelContainer, 1, LabelFadeSeconds);
    }
    _matchParticles->Owner().SetActive(true);
    _matchParticles->Play();
    PlayEffect(MemoryCardsAudioEnum::Card_Disappear);
    if (_startPhraseAudioStream && _startPhraseAudioStream->IsValid()) _startPhraseAudioStream->Stop(true);

    if (auto* animal = dynamic_cast<SpineCardItem*>(shown.TryGet());
        animal && _currentContentType == CardContentType::Spine)
        co_await animal->PlayAnimalWiningAnimationAsync(GameLanguage());
    else
        co_await shown->PlayLocalizedAudioAsync();

    engine::DoFade(*_labelContainer, 0, LabelFadeSeconds);
    co_await shown->HideAnimationAsync();
    shown->Owner().SetActive(false);
    if (finished) co_await CelebrateLastPairAsync();

    for (const auto& card : picked) {
        card->Picked().Remove(this, &MemoryCardsGame::OnCardPicked);
        card->ReturnToPool();
    }
    _pickedCards->clear();
    Services.GamePlayInput->SetIsLock(false);
}

engine::Task<> MemoryCardsGame::CelebrateLastPairAsync() {
    LockInputAndHelpers();
    auto win = PlayEffect(MemoryCardsAudioEnum::Win_15);
    co_await engine::Delay(LengthOf(win));
}

void MemoryCardsGame::ShowWinParticles(bool shown) {
    for (const auto& particles : _winParticles)
        if (particles.IsAlive()) particles->SetActive(shown);
}

engine::Task<> MemoryCardsGame::ProcessCardsWrongAsync() {
    PlayEffect(MemoryCardsAudioEnum::Negative_flip);
    co_await engine::WhenAll(*_pickedCards, &BaseCardItem::CloseAnimationAsync);
}

engine::Task<> MemoryCardsGame::CompleteLevelAsync() {
    Hints().ResetAll();
    if (_playerFirstTimeInGame) _playerFirstTimeInGame->SetValue(false);
    auto voice = PlayVoice(_finishVoiceOvers.Get());
    co_await engine::Delay(LengthOf(voice));
    ShowWinParticles(false);
    StopBackgroundMusic();
    ReportRatePoint(RateType::CompleteLevel);
    co_await Game::CompleteLevelAsync();
}

engine::Task<> MemoryCardsGame::PrepareNextLevelAsync() {
    for (const auto& card : *_currentCards)
        if (card.IsAlive()) card->Owner().SetActive(false);
    co_await Game::PrepareNextLevelAsync();
}

engine::Task<> MemoryCardsGame::ShowTutorialFirstSessionAsync() {
    auto tutorial = _helpController->ShowTutorialAsync();
    // The child watches: the idle clock stands still, so that no hint shows over the tutorial.
    while (!tutorial.IsDone()) {
        Hints().Reset(HintTrigger::Idle);
        co_await engine::NextFrame();
    }
    co_await tutorial;
}

bool MemoryCardsGame::IsBoardInteractive() const {
    return TouchController && TouchController->Enabled() && !Services.GamePlayInput->IsLock();
}

void MemoryCardsGame::UpdateBackgroundColor(CardsBackType type) {
    for (const auto& entry : _colorData)
        if (entry.Type == type) {
            _background->style.tint = entry.Color;
            return;
        }
    foundation::DevLog::LogError(foundation::LogTags::Game(),
                                 fmt::format("Background color for card type {} is absent", engine::EnumName(type)));
}

void MemoryCardsGame::SetInteractable(const CardList& cards, bool interactable) {
    for (const auto& card : cards)
        if (card.IsAlive()) card->SetInteractable(interactable);
}

}  // namespace games::memory_cards
