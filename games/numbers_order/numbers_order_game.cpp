/*
 * Takes a level from its data to the next one by passing control between the board and the reward
 * scene. Starting a level picks its difficulty, sets up the board and launches the level loop
 * without awaiting it; the loop waits for the board's sequence and then starts the reward. The
 * reward's completion event, not the loop, launches the completion, which saves progress and
 * celebrates. One flag, cleared at each level start, keeps a repeated reward report from
 * completing the level twice.
 */
#include "games/numbers_order/numbers_order_game.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <stdexcept>

namespace games::numbers_order {

void NumbersOrderGame::Fields(engine::FieldTable<NumbersOrderGame>& t) {
    t.Add("numbersPart", &NumbersOrderGame::_numbersPart).Required();
    t.Add("animationsPart", &NumbersOrderGame::_animationsPart).Required();
    t.Add("winCelebration", &NumbersOrderGame::_winCelebration).Required();
}

std::optional<std::string> NumbersOrderGame::BackgroundMusicKey() const {
    return engine::EnumKey(NumbersOrderAudioEnum::Background_music_12).ToString();
}

void NumbersOrderGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    if (!Services.GamePlayInput) throw std::logic_error("The numbers order game needs the gameplay input");
    engine::Handle<GamePartHost> host(this);
    _numbersPart->Setup(host);
    _animationsPart->Initialize(host);
    _rightListener = _numbersPart->CollectedRightNumber().Add(this, &NumbersOrderGame::OnRightNumber);
    _wrongListener = _numbersPart->CollectedWrongNumber().Add(this, &NumbersOrderGame::OnWrongNumber);
    _rewardListener = _animationsPart->AnimationCompleted().Add(this, &NumbersOrderGame::OnRewardCompleted);
    _winCelebration->End();
}

void NumbersOrderGame::InitializeHelpers() {
    Game::InitializeHelpers();
    _numbersPart->RegisterHelpers(Hints());
}

AnalyticsParameters NumbersOrderGame::GetBaseLevelAnalyticsData() const {
    auto parameters = Game::GetBaseLevelAnalyticsData();
    parameters.Set("difficulty", engine::EnumName(_currentDifficulty));
    return parameters;
}

void NumbersOrderGame::OnDestroyed() {
    Game::OnDestroyed();
    // Either part may already be gone while the scene is torn down, so each is looked up and
    // skipped when null.
    if (auto* part = _numbersPart.TryGet()) {
        part->CollectedRightNumber().Remove(_rightListener);
        part->CollectedWrongNumber().Remove(_wrongListener);
    }
    if (auto* reward = _animationsPart.TryGet()) reward->AnimationCompleted().Remove(_rewardListener);
}

void NumbersOrderGame::OnRightNumber() { ReportRatePoint(RateType::DoCorrect); }

void NumbersOrderGame::OnWrongNumber() { ReportMistake(); }

engine::Task<> NumbersOrderGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData) throw std::invalid_argument("a numbers order level needs its data");
    co_await LevelPrologueAsync();
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> NumbersOrderGame::StartProcessAsync(LevelRef levelData) {
    const auto& difficulties = levelData->AvailableDifficulties();
    if (difficulties.empty())
        throw std::invalid_argument("The numbers order level " + levelData->Id() + " lists no difficulty");
    // Copied before the move below, because `difficulties` refers into the level data. It is also
    // set before the base start, so a request for the difficulty or the analytics data from there
    // on gets this level's value.
    _currentDifficulty = difficulties.front();
    _completing = false;
    co_await Game::StartLevelAsync(std::move(levelData));
    _numbersPart->Initialize(_currentDifficulty);
    foundation::FrameTaskExtensions::Run(LevelLoopAsync());
}

engine::Task<> NumbersOrderGame::LevelLoopAsync() {
    try {
        co_await _numbersPart->StartSequenceAsync();
        // InitializeGamePlay did this once; it is repeated for each level because
        // PrepareNextLevelAsync resets the part in between.
        _animationsPart->Initialize(engine::Handle<GamePartHost>(this));
        _animationsPart->StartAnimation();
    } catch (const engine::TaskCancelledError&) {
        // Leaving the game ends the level where it is: nothing went wrong.
    } catch (...) {
        foundation::DevLog::LogException("NumbersOrder", std::current_exception(), this);
    }
}

void NumbersOrderGame::OnRewardCompleted() {
    // A skip and the scene's own end may both report it: the level completes once.
    if (_completing || !IsLevelStarted()) return;
    // Set before the task is launched, so a second report during the waits of the completion
    // returns above.
    _completing = true;
    foundation::FrameTaskExtensions::Run(CompleteLevelAsync());
}

engine::Task<> NumbersOrderGame::CompleteLevelAsync() {
    // Comes before the first wait, so leaving during the celebration does not skip the save.
    _numbersPart->SaveResults();
    _winCelebration->Begin(*this);
    auto win = PlayEffect(_randomWinSounds.Get());
    // The praise waits for the length of the win sound, so the two do not overlap. The 4 seconds
    // after it count from the start of the praise, whatever its length.
    co_await engine::Delay(LengthOf(win));
    PlayVoice(_randomWinVoiceOvers.Get());
    co_await engine::Delay(AfterPraiseSeconds);
    co_await Game::CompleteLevelAsync();
}

engine::Task<> NumbersOrderGame::PrepareNextLevelAsync() {
    co_await engine::Delay(NextLevelDelay);
    _winCelebration->End();
    _numbersPart->Reset();
    _animationsPart->Reset();
    co_await Game::PrepareNextLevelAsync();
}

}  // namespace games::numbers_order
