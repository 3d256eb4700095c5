/*
 * Runs the launch steps in a fixed order inside an outer coroutine that catches what they throw.
 * The model is set up before the game is loaded, and the game's events are subscribed after the
 * loading but before the start.
 */
#include "games/coloring/coloring_game_launcher.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

namespace games::coloring {

engine::Task<> ColoringGameLauncher::LaunchGameAsync(std::shared_ptr<const ILauncherModel> launcherModel) {
    std::exception_ptr failure;
    try {
        co_await LaunchSteps(std::move(launcherModel));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) foundation::DevLog::LogException(foundation::LogTags::Game(), failure);
}

engine::Task<> ColoringGameLauncher::LaunchSteps(std::shared_ptr<const ILauncherModel> launcherModel) {
    if (!launcherModel) throw std::logic_error("launcherModel");
    // Held in a local because the model is moved away below, while the played-game count still
    // needs the id.
    const GameDataRef gameData = launcherModel->GameData();
    InitializeDifficultyController(gameData);
    SetAvailableLevelsData(GetAvailableLevelsData(gameData));
    InitializeLauncherModel(std::move(launcherModel));
    InitializeGameModel();
    co_await InitializeGameAsync(CurrentGameModel());
    SubscribeGameEvents();
    Services().GamesStorage->AddPlayedGame();
    if (Services().ConditionsCounter) Services().ConditionsCounter->Increase(gameData->GameId());
    // The game may have gone while it loaded; the cancellation thrown for that reaches
    // LaunchGameAsync's catch like other failures.
    auto* game = CurrentGame().TryGet();
    // The game's own coroutines end with its scope, and so does this wait on them.
    if (!game || game->Tasks().IsEnded()) throw engine::TaskCancelledError();
    co_await game->StartGameAsync();
}

}  // namespace games::coloring
