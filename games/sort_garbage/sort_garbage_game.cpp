/*
 * Takes a level from its id to its celebration. StartLevelAsync looks up the level and the
 * difficulty, hands both to the game part and sets off a loop that it does not await. The loop
 * watches the part until it reports the end, pauses and runs CompleteLevelAsync;
 * PrepareNextLevelAsync clears the part and the celebration for another round. The sorting itself
 * is left to the part, which gets this game as its host in InitializeGamePlay.
 */
#include "games/sort_garbage/sort_garbage_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/sort_garbage/sort_garbage_help.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::sort_garbage {

namespace {
// Paper and Glass become Paper_Glass; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts) { return fmt::format("{}", fmt::join(parts, "_")); }
}  // namespace

void SortGarbageGame::Fields(engine::FieldTable<SortGarbageGame>& t) {
    t.Add("levelsDataStorage", &SortGarbageGame::_levelsDataStorage).Required();
    t.Add("difficultyDataStorage", &SortGarbageGame::_difficultyDataStorage).Required();
    t.Add("sortGarbageGamePart", &SortGarbageGame::_sortGarbageGamePart).Required();
    t.Add("confettis", &SortGarbageGame::_confettis);
    t.Add("winCelebration", &SortGarbageGame::_winCelebration).Required();
}

std::optional<std::string> SortGarbageGame::BackgroundMusicKey() const {
    return engine::EnumKey(SortGarbageAudioEnum::Background_music_28).ToString();
}

DifficultyType SortGarbageGame::CurrentDifficulty() const {
    // Easy stands in while there is no provider.
    return DifficultyProvider() ? DifficultyProvider()->CurrentDifficulty() : DifficultyType::Easy;
}

void SortGarbageGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _sortGarbageGamePart->Initialize(engine::Handle<GamePartHost>(this));
    for (const auto& confetti : _confettis)
        if (confetti) confetti->SetActive(false);
}

void SortGarbageGame::InitializeHelpers() {
    Game::InitializeHelpers();
    _sortGarbageGamePart->Helper().RegisterHelpers(Hints());
}

engine::Task<> SortGarbageGame::StartGameAsync() { co_await Game::StartGameAsync(); }

// Both lookups are checked before the first wait, so an unknown level or difficulty throws before
// the prologue, the music or the part has started.
engine::Task<> SortGarbageGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::invalid_argument("The garbage sorting level has no id");
    const auto* level = _levelsDataStorage->GetLevelData(levelData->Id());
    const DifficultyType current = CurrentDifficulty();
    const auto* difficulty = _difficultyDataStorage->GetDifficultyData(current);
    if (!level) throw std::invalid_argument("There is no such level in storage as " + levelData->Id());
    if (!difficulty)
        throw std::invalid_argument(
            fmt::format("There is no such difficulty in storage as {}", engine::EnumName(current)));
    _completing = false;
    co_await LevelPrologueAsync();
    PlayBackgroundMusic(1);
    _sortGarbageGamePart->StartGameplay(*difficulty, *level, IsFirstLaunch(), IsFirstLevelInSession());
    // LevelId() answers with these joined materials and not with the storage's id. They are read
    // only after StartGameplay has been given the level.
    _leveId = Joined(_sortGarbageGamePart->CorrectMaterials());
    co_await Game::StartLevelAsync(std::move(levelData));
    // Not awaited, so this method returns while the child is still sorting.
    foundation::FrameTaskExtensions::Run(RunLevelLoopAsync());
}

// Errors end here in the log because StartLevelAsync does not wait for the loop; a cancellation is
// passed on so that it is not logged as a failure.
engine::Task<> SortGarbageGame::RunLevelLoopAsync() {
    try {
        co_await RunLevelAsync();
    } catch (const engine::TaskCancelledError&) {
        throw;
    } catch (...) {
        foundation::DevLog::LogException(foundation::LogTags::Game(), std::current_exception());
    }
}

engine::Task<> SortGarbageGame::RunLevelAsync() {
    // The wait captures a copy of the handle and not the game, and it also ends when the part is
    // gone.
    engine::Handle<SortGarbageGamePart> part = _sortGarbageGamePart;
    co_await engine::Until([part] { return !part || part->GamePartFinished(); });
    co_await engine::Delay(CompleteDelay);
    co_await CompleteLevelAsync();
}

engine::Task<> SortGarbageGame::CompleteLevelAsync() {
    _completing = true;
    PlayEffect(SortGarbageAudioEnum::Win_7);
    // Switches the confetti on and tells the host that the win is celebrated.
    _winCelebration->Begin(*this);
    for (const auto& confetti : _confettis)
        if (confetti) confetti->SetActive(true);
    co_await engine::Delay(WinPause);
    auto voice = PlayVoice(_motivationalSound.Get());
    // Waiting out the length of the line lets it be heard before the base class completes the
    // level.
    co_await engine::Delay(LengthOf(voice));
    co_await Game::CompleteLevelAsync();
}

engine::Task<> SortGarbageGame::PrepareNextLevelAsync() {
    _sortGarbageGamePart->Reset();
    _winCelebration->End();
    for (const auto& confetti : _confettis)
        if (confetti) confetti->SetActive(false);
    co_await Game::PrepareNextLevelAsync();
}

AnalyticsParameters SortGarbageGame::GetBaseLevelAnalyticsData() const {
    auto parameters = Game::GetBaseLevelAnalyticsData();
    parameters.Set("prize", Joined(_sortGarbageGamePart->PrizeNames()));
    return parameters;
}

}  // namespace games::sort_garbage
