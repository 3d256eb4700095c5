#include "games/flash_cards/flash_cards_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/drag/drag_touch_controller.hpp"

#include <algorithm>

namespace games::flash_cards {

void FlashCardsGame::Fields(engine::FieldTable<FlashCardsGame>& t) {
    t.Add("flashCardsDataStorage", &FlashCardsGame::_flashCardsDataStorage).Required();
    t.Add("endConffettiParticles", &FlashCardsGame::_endConffettiParticles).Required();
    t.Add("flashCardsGamePart", &FlashCardsGame::_flashCardsGamePart).Required();
    t.Add("hideAndSeekGamePart", &FlashCardsGame::_hideAndSeekGamePart).Required();
    t.Add("winCelebration", &FlashCardsGame::_winCelebration).Required();
}

std::optional<std::string> FlashCardsGame::BackgroundMusicKey() const {
    return engine::EnumKey(FlashCardsAudioEnum::Background_music_12).ToString();
}

void FlashCardsGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // Taps on the world's buttons (the intro's skip); the cards and the items take theirs themselves.
    TouchController = engine::New<drag::DragTouchController>(engine::Handle<GameHints>(&Hints()), SharedInput());
    TouchController->SetEnabled(true);
    _flashCardsGamePart->AllCardsOpened.Add(this, &FlashCardsGame::OnAllCardsOpened);
    _hideAndSeekGamePart->AllItemsOpened.Add(this, &FlashCardsGame::OnAllItemsOpened);
}

void FlashCardsGame::InitializeHelpers() {
    Game::InitializeHelpers();
    Hints().SetEnabled(true);
    _flashCardsGamePart->RegisterHints(Hints());
    _hideAndSeekGamePart->RegisterHints(Hints());
}

AnalyticsParameters FlashCardsGame::GetBaseLevelAnalyticsData() const {
    auto parameters = Game::GetBaseLevelAnalyticsData();
    parameters.Set("scene", _currentSceneNumber);
    return parameters;
}

// A level: a fresh order of its cards, the transition from the last level unless it is the
// session's first, and the two scenes, which run on by themselves once the level has started.
engine::Task<> FlashCardsGame::StartLevelAsync(LevelRef levelData) {
    _currentSceneNumber = 1;
    std::string id = levelData->Id();
    *_flashCardsData = _flashCardsDataStorage->GetRandomBaseCards(id);
    for (const auto& card : *_flashCardsData) card->PrefetchAssets();
    co_await LevelPrologueAsync();
    // The last level's pictures go once the transition has set this one up.
    for (const auto& card : _levelCards)
        if (std::ranges::find(*_flashCardsData, card) == _flashCardsData->end()) card->ReleaseAssets();
    _levelCards = *_flashCardsData;
    PlayBackgroundMusic(1);
    // Read before the level start clears the stored flag: the second scene's first hint needs it.
    bool firstLaunch = IsFirstLaunch();
    co_await Game::StartLevelAsync(std::move(levelData));
    foundation::FrameTaskExtensions::Run(GameRoutineAsync(id, firstLaunch));
}

engine::Task<> FlashCardsGame::GameRoutineAsync(std::string levelId, bool firstLaunch) {
    _flashCardsGamePart->Initialize(engine::Handle<GamePartHost>(this), *_flashCardsData);
    co_await engine::Until([this] { return _isFlashCardsGamePartPassed; });
    _flashCardsGamePart->CompleteGamePart();
    co_await engine::Delay(CarouselWinSeconds);
    PlayEffect(FlashCardsAudioEnum::Win_15);
    // The carousel's confetti is the level's win's, thrown alike; only the second scene's win ends the level.
    _winCelebration->Rain();
    co_await engine::Delay(ConfettiSeconds);
    co_await ShowFadeAsync([this, levelId, firstLaunch] { return SwitchToHideAndSeekAsync(levelId, firstLaunch); });
    PlayVoice(FlashCardsAudioEnum::Can_you_find_the_match);
    co_await engine::Until([this] { return _isHideAndSeekPartPassed; });
    co_await engine::Delay(FoundAllSeconds);
    PlayEffect(FlashCardsAudioEnum::Win_13);
    _winCelebration->Begin(*this);
    VibratePattern(1, LastWinSeconds, 0, 0.25f, 1);
    co_await engine::Delay(LastWinSeconds);
    foundation::FrameTaskExtensions::Run(CompleteLevelAsync());
}

// Under the black fade: the carousel goes, the first scene is reported won and the second starts.
engine::Task<> FlashCardsGame::SwitchToHideAndSeekAsync(std::string levelId, bool firstLaunch) {
    _endConffettiParticles->SetActive(false);
    _flashCardsGamePart->ResetValues();
    _flashCardsGamePart->Owner().SetActive(false);
    SendLevelCompletedEvent();
    _currentSceneNumber = 2;
    SendLevelStartedEvent();
    _hideAndSeekGamePart->Owner().SetActive(true);
    _hideAndSeekGamePart->Initialize(engine::Handle<GamePartHost>(this), levelId, _flashCardsData, firstLaunch);
    co_return;
}

void FlashCardsGame::OnDestroyed() {
    for (const auto& card : _levelCards) card->ReleaseAssets();
    _levelCards.clear();
    Game::OnDestroyed();
}

engine::Task<> FlashCardsGame::CompleteLevelAsync() {
    _isFlashCardsGamePartPassed = false;
    _isHideAndSeekPartPassed = false;
    co_await Game::CompleteLevelAsync();
}

engine::Task<> FlashCardsGame::PrepareNextLevelAsync() {
    _hideAndSeekGamePart->ResetValues();
    _flashCardsGamePart->ResetValues();
    _winCelebration->End();
    _hideAndSeekGamePart->Owner().SetActive(false);
    _flashCardsGamePart->Owner().SetActive(true);
    co_await Game::PrepareNextLevelAsync();
}

}  // namespace games::flash_cards
