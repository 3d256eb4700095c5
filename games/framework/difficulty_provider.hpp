#pragma once
// The difficulty of the running game as games and launchers see it.

#include "engine/core/event.hpp"
#include "games/framework/game_data.hpp"

namespace games {

class IGame;

class IDifficultyProvider {
public:
    virtual ~IDifficultyProvider() = default;
    virtual DifficultyType CurrentDifficulty() const = 0;
};

// Follows one game's events to adapt its difficulty; made once per launcher.
class IDifficultyController : public IDifficultyProvider {
public:
    virtual void Initialize(const GameDataRef& gameData) = 0;
    // The game of the loaded scene; its rate events feed the controller.
    virtual void SetGame(IGame* game) = 0;
    // Detaches from the current game before a relaunch.
    virtual void Dispose() = 0;
    virtual engine::Event<DifficultyType>& DifficultyChanged() = 0;
};

// A controller that counts points; analytics reports them as the score.
class IPointsDifficultyController {
public:
    virtual ~IPointsDifficultyController() = default;
    virtual int Points() const = 0;
};

class IDifficultyControllerFactory {
public:
    virtual ~IDifficultyControllerFactory() = default;
    virtual std::shared_ptr<IDifficultyController> Create(const GameDataRef& gameData) = 0;
};

}  // namespace games
