/*
 * Presents the launched game to the launcher as if it were the only one in the scene. Initialize
 * finds that game by the model's game id, listens to its events and initialises it; the forwarding
 * operations go through the handle stored there, so it must run first. Calls pass down to that
 * game, and its lifecycle events come back through Relay as the mediator's own.
 */
#include "games/framework/game/game_mediator.hpp"

#include "engine/scene/scene_object.hpp"

#include <stdexcept>

namespace games {

template <class... Args>
void GameMediator::Relay(engine::Event<Args...>& event, const char* name, Args... args) {
    if (event.Count() == 0) return;
    try {
        event.Raise(args...);
    } catch (const std::exception& error) {
        // Keeps the listener's exception nested and names the event: a listener throwing "x" gives
        // "Error invoking event LevelStarted: x". Anything not derived from std::exception passes
        // through unwrapped.
        std::throw_with_nested(std::runtime_error(std::string("Error invoking event ") + name + ": " + error.what()));
    }
}

void GameMediator::Initialize(std::shared_ptr<const IGameModel> model) {
    if (!model) throw std::invalid_argument("model");
    // Runs before the lookup, so an unknown id throws with every bound game already switched off.
    if (_turnOffInactiveGames)
        for (auto& bind : _gameBinds)
            if (auto* game = bind.GameController.TryGet()) game->Owner().SetActive(false);
    const auto& gameId = model->GameData()->GameId();
    Game* chosen = nullptr;
    // The first bind with this id and a set controller wins; later duplicates are ignored.
    for (auto& bind : _gameBinds)
        if (bind.GameId == gameId && bind.GameController) {
            chosen = bind.GameController.TryGet();
            break;
        }
    if (!chosen) throw std::invalid_argument("No GameController found for GameId = " + gameId);
    _activeGame = chosen;
    chosen->Owner().SetActive(true);
    // Subscribed before the game is initialised, so events it raises during Initialize are relayed
    // too.
    _listeners = {
        chosen->LevelStarted().Add(this, [this] { Relay(LevelStarted(), "LevelStarted"); }),
        chosen->LevelCompleted().Add(this, [this] { Relay(LevelCompleted(), "LevelCompleted"); }),
        chosen->GamePauseChanged().Add(this,
                                       [this](bool paused) { Relay(GamePauseChanged(), "GamePauseChanged", paused); }),
        chosen->LevelInterrupted().Add(
            this, [this](InterruptionReason reason) { Relay(LevelInterrupted(), "LevelInterrupted", reason); }),
        chosen->GameInterrupted().Add(
            this, [this](InterruptionReason reason) { Relay(GameInterrupted(), "GameInterrupted", reason); }),
    };
    chosen->Initialize(std::move(model));
}

engine::Task<> GameMediator::StartGameAsync() { return _activeGame->StartGameAsync(); }

engine::Task<> GameMediator::StartLevelAsync(LevelRef levelData) {
    return _activeGame->StartLevelAsync(std::move(levelData));
}

engine::Task<> GameMediator::CompleteLevelAsync() { return _activeGame->CompleteLevelAsync(); }

void GameMediator::InterruptGame(InterruptionReason reason) { _activeGame->InterruptGame(reason); }

void GameMediator::InterruptLevel(InterruptionReason reason) { _activeGame->InterruptLevel(reason); }

void GameMediator::ChangeGamePause(bool isPaused) { _activeGame->ChangeGamePause(isPaused); }

void GameMediator::Unsubscribe() {
    // The handle is empty if no game was chosen or the game went first.
    if (auto* game = _activeGame.TryGet()) {
        game->LevelStarted().RemoveAll(this);
        game->LevelCompleted().RemoveAll(this);
        game->GamePauseChanged().RemoveAll(this);
        game->LevelInterrupted().RemoveAll(this);
        game->GameInterrupted().RemoveAll(this);
    }
    _listeners.clear();
}

void GameMediator::OnDestroyed() {
    Game::OnDestroyed();
    Unsubscribe();
}

}  // namespace games
