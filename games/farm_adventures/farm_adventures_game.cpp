/*
 * Leads a level through its two parts, the barn and then the rabbits, with one colour draw feeding
 * both. StartLevelAsync reads the level's settings, StartProcessAsync opens the barn and launches
 * RunLevelLoopAsync, and that loop waits for each part in turn, swaps them behind a fade and
 * completes the level. InitializeGamePlay has to come first, because it fills the optionals for
 * the draw and the tutorial flag that the later steps dereference. Input is locked whenever one
 * part has ended and the next has not begun.
 */
#include "games/farm_adventures/farm_adventures_game.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <stdexcept>

namespace games::farm_adventures {

void FarmAdventuresGame::Fields(engine::FieldTable<FarmAdventuresGame>& t) {
    t.Add("difficultyConfig", &FarmAdventuresGame::_difficultyConfig).Required();
    t.Add("colorsConfig", &FarmAdventuresGame::_colorsConfig).Required();
    t.Add("barnGame", &FarmAdventuresGame::_barnGame).Required();
    t.Add("rabbitsGamePart", &FarmAdventuresGame::_rabbitsGamePart).Required();
}

std::optional<std::string> FarmAdventuresGame::BackgroundMusicKey() const {
    return engine::EnumKey(FarmAdventuresAudioEnum::Background_Music_9).ToString();
}

void FarmAdventuresGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // Data with which a level could never end is refused here, before any level starts.
    CheckFarmData(*_difficultyConfig, *_colorsConfig);
    _colorDraw.emplace(*_colorsConfig);
    _isTutorialPassed.emplace(TutorialStateKey, false);
    // Both parts start switched off; StartProcessAsync and SwitchToRabbitsAsync each turn on the
    // one that is due.
    _barnGame->Owner().SetActive(false);
    _rabbitsGamePart->Owner().SetActive(false);
    _barnGame->Initialize(engine::Handle<GamePartHost>(this));
    _rabbitsGamePart->Initialize(engine::Handle<GamePartHost>(this));
}

void FarmAdventuresGame::InitializeHelpers() {
    Game::InitializeHelpers();
    RegisterHint(BarnHint, *_barnGame, &BarnGamePart::ShowHelpAsync, &BarnGamePart::HideHelpAsync);
    RegisterHint(RabbitsHint, *_rabbitsGamePart, &RabbitsGamePart::ShowHelpAsync, &RabbitsGamePart::HideHelpAsync);
    Hints().DefineGroup(BarnHints, {BarnHint});
    Hints().DefineGroup(RabbitsHints, {RabbitsHint});
    // Both hints follow the game's own rule, which each part sets while it runs.
    for (HintId hint : {BarnHint, RabbitsHint}) {
        Hints().ShowAfterIdle(hint, HelpIdleSeconds);
        Hints().WithdrawRules(hint);
    }
}

engine::Task<> FarmAdventuresGame::StartGameAsync() { co_await Game::StartGameAsync(); }

// Only the first difficulty the level lists is used. Missing data, an empty list or a difficulty
// without settings throws before the prologue runs.
engine::Task<> FarmAdventuresGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData) throw std::invalid_argument("A farm adventures level needs its data");
    const auto& difficulties = levelData->AvailableDifficulties();
    if (difficulties.empty())
        throw std::invalid_argument("The farm adventures level " + levelData->Id() + " lists no difficulty");
    _difficulty = difficulties.front();
    // Copied rather than referenced, so the level keeps its own settings.
    _levelSettings = _difficultyConfig->Get(_difficulty);
    _levelId = levelData->Id();
    _completing = false;
    // The short pause applies only when the prologue returns true; otherwise the level goes
    // straight on. The level data is moved away on the next line, so everything needed from it has
    // been read by now.
    if (co_await LevelPrologueAsync()) co_await engine::Delay(StartAfterTransition);
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> FarmAdventuresGame::StartProcessAsync(LevelRef levelData) {
    PlayBackgroundMusic(1);
    co_await Game::StartLevelAsync(std::move(levelData));
    // This refers to the draw's own list, but StartLevel takes its colours by value, so the barn
    // keeps its set when the rabbits' part later fills up and shuffles the list.
    const auto& colors = _colorDraw->GetColorHolders(_levelSettings.EggsAmount);
    _barnGame->Owner().SetActive(true);
    _barnGame->StartLevel(colors, _colorDraw->CurrentRightColorHolder(), _levelSettings);
    Hints().EnterGroup(BarnHints);
    Hints().ResetRules();
    Hints().ShowAfterIdle(BarnHint, HelpIdleSeconds);
    UnlockInputAndHelpers();
    // Not awaited: this task finishes once the level is open, while the loop plays on by itself.
    foundation::FrameTaskExtensions::Run(RunLevelLoopAsync());
}

// Nothing awaits this task, so it has to catch every exception itself; one that got out would have
// no caller to handle it.
engine::Task<> FarmAdventuresGame::RunLevelLoopAsync() {
    try {
        co_await _barnGame->GameRoutineAsync();
        LockInputAndHelpers();
        Hints().WithdrawRules(BarnHint);
        // The swap is passed to the fade as a callback, and the rabbits' hint and input come on
        // only once the whole fade has returned.
        co_await ShowFadeAsync([this] { return SwitchToRabbitsAsync(); });
        Hints().EnterGroup(RabbitsHints);
        Hints().ResetRules();
        Hints().ShowAfterIdle(RabbitsHint, HelpIdleSeconds);
        UnlockInputAndHelpers();
        // Receives the draw itself rather than a list, because the rabbits' part works on the
        // session colours in place.
        co_await _rabbitsGamePart->StartLevelAsync(*_colorDraw);
        LockInputAndHelpers();
        Hints().WithdrawRules(RabbitsHint);
        Hints().LeaveGroups();
        co_await CompleteLevelAsync();
    } catch (const engine::TaskCancelledError&) {
        // Leaving the game ends the level where it stands: nothing went wrong.
    } catch (...) {
        foundation::DevLog::LogException(foundation::LogTags::Game(), std::current_exception());
    }
}

// The barn is switched off before its reset, as BarnGamePart::ResetValues expects. There is
// nothing to wait for; the closing co_return is what makes this a coroutine, the form the fade's
// callback needs.
engine::Task<> FarmAdventuresGame::SwitchToRabbitsAsync() {
    _barnGame->Owner().SetActive(false);
    _barnGame->ResetValues();
    _rabbitsGamePart->Owner().SetActive(true);
    co_return;
}

engine::Task<> FarmAdventuresGame::CompleteLevelAsync() {
    // Raised before anything is awaited, so whoever polls IsCompleting sees the end of the level
    // at once. StartLevelAsync lowers it again.
    _completing = true;
    // The adaptive difficulty hears of a completed level once per device, at the first.
    if (!_isTutorialPassed->Value()) {
        // Stored before the report, so a second completion finds the flag already set.
        _isTutorialPassed->SetValue(true);
        ReportRatePoint(RateType::CompleteLevel);
    }
    co_await Game::CompleteLevelAsync();
}

// The rabbits stay on screen for the short delay, then are switched off and reset in the same
// order as the barn, before the base class prepares the next level.
engine::Task<> FarmAdventuresGame::PrepareNextLevelAsync() {
    co_await engine::Delay(PrepareDelay);
    _rabbitsGamePart->Owner().SetActive(false);
    _rabbitsGamePart->ResetValues();
    co_await Game::PrepareNextLevelAsync();
}

void FarmAdventuresGame::MenuButtonClicked() {
    // The eggs go before the base class handles the click. During the rabbits' part the barn is
    // inactive and has nothing to hide.
    if (_barnGame && _barnGame->Owner().ActiveSelf()) _barnGame->HideEggsOnExit();
    Game::MenuButtonClicked();
}

}  // namespace games::farm_adventures
