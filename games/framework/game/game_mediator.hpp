#pragma once
// A Game standing for several games placed in one scene: it activates the one bound to the
// launched game id, forwards the lifecycle to it and re-raises its events as its own, so that the
// launcher sees one game.

#include "games/framework/game/game_base.hpp"

#include <vector>

namespace games {

struct GameBind {
    std::string GameId;
    engine::Handle<Game> GameController;
};

class GameMediator final : public Game {
public:
    // Authored with the scene.
    void SetGameBinds(std::vector<GameBind> binds) { _gameBinds = std::move(binds); }
    void SetTurnOffInactiveGames(bool turnOff) { _turnOffInactiveGames = turnOff; }

    void Initialize(std::shared_ptr<const IGameModel> model) override;
    engine::Task<> StartGameAsync() override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    void InterruptGame(InterruptionReason reason) override;
    void InterruptLevel(InterruptionReason reason) override;
    void ChangeGamePause(bool isPaused) override;

protected:
    // The engine steps the active game itself: forwarding the step too would run it twice a frame.
    void Update(const engine::FrameTime&) override {}
    void OnDestroyed() override;

private:
    template <class... Args>
    void Relay(engine::Event<Args...>& event, const char* name, Args... args);
    void Unsubscribe();

    std::vector<GameBind> _gameBinds;
    bool _turnOffInactiveGames = false;
    engine::Handle<Game> _activeGame;
    std::vector<engine::ListenerId> _listeners;
};

}  // namespace games
