#include "games/memory_cards/memory_cards_game.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/framework/game_cancellation.hpp"

#include <fmt/format.h>

namespace games::memory_cards {

namespace {

engine::CancellationToken GameToken() { return GameCancellationTokenSource::Token(); }

template <class T>
engine::Task<T> Bound(engine::Task<T> task) {
    return GameTaskExtensions::AttachGameCancellation(std::move(task));
}

double EngineTime() { return engine::Runtime::Exists() ? engine::Runtime::Current().Time().time : 0.0; }

engine::Task<> AwaitTween(engine::Ref<engine::Sequence> tween) { co_await tween->AwaitCompletion(GameToken()); }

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

void MemoryCardsGame::SetSceneParts(engine::Handle<core::audio::AudioController> audio,
                                    engine::Handle<effects::TutorialFader> tutorialFader,
                                    engine::Handle<engine::SceneObject> handHelper,
                                    engine::Handle<engine::SceneCamera> camera) {
    _audio = std::move(audio);
    _tutorialFader = std::move(tutorialFader);
    if (!_handHelper) _handHelper = std::move(handHelper);
    _camera = std::move(camera);
}

std::optional<std::string> MemoryCardsGame::BackgroundMusicKey() const {
    return engine::EnumKey(MemoryCardsAudioEnum::Background_music_22).ToString();
}

void MemoryCardsGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    HelpController = std::make_shared<games::HelpController>();
    TouchController = engine::New<games::TouchController>(HelpController, Services.GamePlayInput);
    _cardBackTypes.emplace(_cardBackDataStorage->GetAllCardBackTypes());
    _cardsFactory.emplace(_cardItemsPoolTasks, _poolController, GameLanguage(), _audio);
}

void MemoryCardsGame::InitializeHelpers() {
    Game::InitializeHelpers();
    Helpers().SetEnabled(true);
    auto bind = [this](auto activate) {
        engine::Handle<MemoryCardsGame> self(this);
        return [self, activate]() -> engine::Task<> {
            return self.IsAlive() ? (self.Get().*activate)() : engine::Task<>::Completed();
        };
    };
    auto bindHide = [this](auto deactivate) {
        engine::Handle<MemoryCardsGame> self(this);
        // The manager hides its hints as the game goes, when the game may already be gone.
        return [self, deactivate](bool force) -> engine::Task<> {
            return self.IsAlive() ? (self.Get().*deactivate)(force) : engine::Task<>::Completed();
        };
    };
    Helpers().RegisterHelper(engine::New<HelperAction>(TutorialHelperId,
                                                       bind(&MemoryCardsGame::ShowTutorialFirstSessionAsync),
                                                       bindHide(&MemoryCardsGame::HideHandHelperAsync)));
    Helpers().RegisterHelper(engine::New<HelperAction>(HandHelperId, bind(&MemoryCardsGame::ShowHandHelperAsync),
                                                       bindHide(&MemoryCardsGame::HideHandHelperAsync)));
    Helpers().RegisterHelper(engine::New<HelperAction>(PulsationHelperId,
                                                       bind(&MemoryCardsGame::ShowPulsationHelperAsync),
                                                       bindHide(&MemoryCardsGame::HidePulsationHelperAsync)));
    Helpers().RegisterHelper(engine::New<HelperAction>(IntroHandHelperId, bind(&MemoryCardsGame::ShowHandHelperAsync),
                                                       bindHide(&MemoryCardsGame::HideHandHelperAsync)));
}

AnalyticsParameters MemoryCardsGame::GetBaseLevelAnalyticsData() const {
    auto parameters = Game::GetBaseLevelAnalyticsData();
    if (_currentDifficultyData) parameters.Set("difficulty", engine::EnumName(_currentDifficultyData->Difficulty));
    return parameters;
}

void MemoryCardsGame::OnDestroyed() {
    Game::OnDestroyed();
    for (const auto& card : *_currentCards)
        if (card.IsAlive()) card->Dispose();
}

engine::Task<> MemoryCardsGame::StartLevelAsync(LevelRef levelData) {
    Helpers().ResetAction(TimeWithoutAction::ActionType);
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
    co_await Bound(Game::StartLevelAsync(std::move(levelData)));
    foundation::FrameTaskExtensions::Run(Bound(StartGameFlowAsync(id)));
}

engine::Task<> MemoryCardsGame::StartGameFlowAsync(std::string levelId) {
    _labelContainer->alpha = 0;
    CardsBackType backType = _cardBackTypes->Get();
    UpdateBackgroundColor(backType);
    const auto& backData = _cardBackDataStorage->GetBackDataByType(backType);
    const auto& levelCards = _levelDataStorage->GetCardsData(levelId);
    _currentContentType = levelCards.ContentType;
    _currentCards = std::make_shared<CardList>(
        _cardsFactory->CreateCards(levelCards, backData, _placeholders, _currentDifficultyData->PairsAmount));
    SetInteractable(*_currentCards, false);
    engine::Handle<MemoryCardsGame> self(this);
    _helpController = engine::New<MemoryCardsHelpController>(
        MemoryCardsHelpController::Parts{_audio, Services.GamePlayInput, _tutorialFader, _handHelper, _camera,
                                         GameLanguage()},
        _currentCards, _pickedCards,
        [self](engine::Handle<BaseCardItem> card) { return self->CheckPickedCard(std::move(card)); });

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
    co_await GameTaskExtensions::Delay(StartLevelDelay);
    auto cards = *_currentCards;
    std::vector<engine::Task<>> shows;
    float stagger = ShowCardsDuration / static_cast<float>(cards.size());
    for (const auto& card : cards) {
        shows.push_back(card->ShowAnimationAsync());
        co_await GameTaskExtensions::Delay(stagger);
        PlayEffect(MemoryCardsAudioEnum::Card_Appear);
    }
    co_await Bound(engine::WhenAll(std::move(shows)));

    PlayEffect(MemoryCardsAudioEnum::Card_Open);
    std::vector<engine::Task<>> opens;
    for (const auto& card : cards) opens.push_back(card->OpenAnimationAsync());
    co_await Bound(engine::WhenAll(std::move(opens)));
    co_await GameTaskExtensions::Delay(_currentDifficultyData->ShowCardsDuration);

    PlayEffect(MemoryCardsAudioEnum::Card_Close);
    std::vector<engine::Task<>> closes;
    for (const auto& card : cards) closes.push_back(card->CloseAnimationAsync());
    co_await Bound(engine::WhenAll(std::move(closes)));
}

engine::Task<> MemoryCardsGame::PlayIntroTutorialAsync() {
    Helpers().ResetAllActions();
    double phraseEnds = _startPhraseStartTime + (_startPhraseAudioStream ? _startPhraseAudioStream->Length() : 0);
    co_await GameTaskExtensions::Until([phraseEnds] { return EngineTime() >= phraseEnds; });
    Helpers().ResetAllActions();
    if (IsFirstLevelInSession()) (void)co_await Bound(Helpers().TryToInvokeActionAsync(IntroTutorialAction));
}

void MemoryCardsGame::OnCardPicked(BaseCardItem* card) {
    Helpers().ResetAction(TimeWithoutAction::ActionType);
    foundation::FrameTaskExtensions::Run(Bound(HideHintsAsync()));
    foundation::FrameTaskExtensions::Run(CheckPickedCard(card));
}

engine::Task<> MemoryCardsGame::HideHintsAsync() {
    co_await HideHandHelperAsync(true);
    co_await HidePulsationHelperAsync(false);
}

engine::Task<> MemoryCardsGame::CheckPickedCard(engine::Handle<BaseCardItem> card) {
    if (_pickedCards->empty()) Vibrate();
    PlayEffect(MemoryCardsAudioEnum::Tap_3);
    return Bound(ProcessPickedCardAsync(std::move(card)));
}

engine::Task<> MemoryCardsGame::ProcessPickedCardAsync(engine::Handle<BaseCardItem> card) {
    engine::Handle<BaseCardItem> previous =
        _pickedCards->empty() ? engine::Handle<BaseCardItem>() : _pickedCards->front();
    _pickedCards->push_back(card);
    SetInteractable(*_currentCards, !previous);
    card->SetInteractable(false);
    co_await Bound(card->OpenAnimationAsync());
    if (!previous) co_return;
    co_await GameTaskExtensions::Delay(SecondCardOpenDelay);

    if (previous->IsEqual(*card)) {
        Vibrate();
        auto rest = std::make_shared<CardList>();
        for (const auto& current : *_currentCards)
            if (std::find(_pickedCards->begin(), _pickedCards->end(), current) == _pickedCards->end())
                rest->push_back(current);
        _currentCards = rest;
        bool finished = rest->empty();
        co_await ProcessCardsMatchAsync(finished);
        if (finished)
            foundation::FrameTaskExtensions::Run(Bound(CompleteLevelAsync()));
        else
            SetInteractable(*_currentCards, true);
        co_return;
    }
    if (Services.Vibration) Services.Vibration->VibrateError();
    RaiseRatePoint(RateType::DoMistake);
    co_await ProcessCardsWrongAsync();
    _pickedCards->clear();
    SetInteractable(*_currentCards, true);
}

engine::Task<> MemoryCardsGame::ProcessCardsMatchAsync(bool finished) {
    Services.GamePlayInput->SetIsLock(true);
    PlayEffect(MemoryCardsAudioEnum::Card_Match);
    auto picked = *_pickedCards;
    std::vector<engine::Task<>> flights;
    for (const auto& card : picked) {
        auto& transform = card->GetTransform();
        auto fly = engine::New<engine::Sequence>();
        fly->Join(engine::DoMove(transform, MatchPoint, CardsMatchFlyDuration))
            .Join(engine::DoScale(transform, transform.LocalScale() * MatchScale, CardsMatchFlyDuration))
            .Join(engine::DoRotate(transform, glm::vec3(0), CardsMatchFlyDuration));
        if (auto* content = card->MirroredContent()) {
            glm::vec3 turned = content->LocalScale();
            turned.x = -turned.x;
            fly->Join(engine::DoScale(*content, turned, CardsMatchFlyDuration));
        }
        fly->SetTarget(card->Owner());
        card->SetCommonSortingOrder(WiningCardSortingOrder);
        flights.push_back(AwaitTween(fly));
    }
    co_await Bound(engine::WhenAll(std::move(flights)));

    picked.front()->Owner().SetActive(false);
    engine::Handle<BaseCardItem> shown = picked.back();
    if (_currentContentType != CardContentType::Text_Letters) {
        const std::string& key = shown->GetLocalizationKey();
        _label->SetText(_textOf ? _textOf(key) : key);
        FadeLabel(1);
    }
    _matchParticles->Owner().SetActive(true);
    _matchParticles->Play();
    PlayEffect(MemoryCardsAudioEnum::Card_Disappear);
    if (_startPhraseAudioStream && _startPhraseAudioStream->IsValid()) _startPhraseAudioStream->Stop(true);

    if (auto* animal = dynamic_cast<SpineCardItem*>(shown.TryGet());
        animal && _currentContentType == CardContentType::Spine)
        co_await Bound(animal->PlayAnimalWiningAnimationAsync(GameLanguage()));
    else
        co_await Bound(shown->PlayLocalizedAudioAsync());

    FadeLabel(0);
    co_await Bound(shown->HideAnimationAsync());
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
    for (const auto& particles : _winParticles)
        if (particles.IsAlive()) particles->SetActive(true);
    co_await GameTaskExtensions::Delay(win ? win->Length() : 0);
}

engine::Task<> MemoryCardsGame::ProcessCardsWrongAsync() {
    PlayEffect(MemoryCardsAudioEnum::Negative_flip);
    std::vector<engine::Task<>> closes;
    for (const auto& card : *_pickedCards) closes.push_back(Bound(card->CloseAnimationAsync()));
    co_await engine::WhenAll(std::move(closes));
}

engine::Task<> MemoryCardsGame::CompleteLevelAsync() {
    Helpers().ResetAllActions();
    if (_playerFirstTimeInGame) _playerFirstTimeInGame->SetValue(false);
    auto voice = PlayVoice(_finishVoiceOvers.Get());
    co_await GameTaskExtensions::Delay(voice ? voice->Length() : 0);
    for (const auto& particles : _winParticles)
        if (particles.IsAlive()) particles->SetActive(false);
    StopBackgroundMusic();
    RaiseRatePoint(RateType::CompleteLevel);
    co_await Bound(Game::CompleteLevelAsync());
}

engine::Task<> MemoryCardsGame::PrepareNextLevelAsync() {
    for (const auto& card : *_currentCards)
        if (card.IsAlive()) card->Owner().SetActive(false);
    co_await Bound(Game::PrepareNextLevelAsync());
}

engine::Task<> MemoryCardsGame::ShowTutorialFirstSessionAsync() {
    auto help = _helpController;
    if (!help) co_return;
    auto tutorial = Bound(help->ShowTutorialAsync());
    // The child watches: the idle clock stands still, so that no hint shows over the tutorial.
    while (!tutorial.IsDone()) {
        Helpers().ResetAction(TimeWithoutAction::ActionType);
        co_await engine::NextFrame();
    }
    co_await tutorial;
}
engine::Task<> MemoryCardsGame::ShowHandHelperAsync() {
    auto help = _helpController;
    if (help) co_await Bound(help->ShowHandHelperAsync());
}
engine::Task<> MemoryCardsGame::ShowPulsationHelperAsync() {
    auto help = _helpController;
    if (help) co_await Bound(help->ShowPulsationHelperAsync());
}
engine::Task<> MemoryCardsGame::HideHandHelperAsync(bool force) {
    auto help = _helpController;
    if (help) co_await Bound(help->HideHandHelperAsync(force));
}
engine::Task<> MemoryCardsGame::HidePulsationHelperAsync(bool) {
    auto help = _helpController;
    if (help) co_await Bound(help->HidePulsationHelperAsync());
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

void MemoryCardsGame::FadeLabel(float alpha) {
    engine::Handle<engine::CanvasGroup> group = _labelContainer;
    auto fade = engine::Tween::To([group] { return group.IsAlive() ? group->alpha : 0.0f; },
                                  [group](float value) {
                                      if (group.IsAlive()) group->alpha = value;
                                  },
                                  alpha, LabelFadeSeconds);
    fade->SetTarget(*_labelContainer);
}

engine::Ref<services::audio::IAudioStream> MemoryCardsGame::PlayEffect(MemoryCardsAudioEnum key) {
    if (!_audio.IsAlive()) return {};
    return _audio->PlaySound(key, services::audio::AudioGroupType::Effects, false);
}

engine::Ref<services::audio::IAudioStream> MemoryCardsGame::PlayVoice(MemoryCardsAudioEnum key) {
    if (!_audio.IsAlive()) return {};
    return _audio->PlayLocalizedSound(key, VoiceLanguage(GameLanguage()));
}

void MemoryCardsGame::Vibrate() {
    if (Services.Vibration) Services.Vibration->VibrateInteraction();
}

}  // namespace games::memory_cards
