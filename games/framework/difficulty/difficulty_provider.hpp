#pragma once
// The difficulty of a running game: what games see (the provider) and what launchers drive (the
// controller, one per launcher, initialised with the game data at every launch).

#include "engine/core/event.hpp"
#include "games/framework/data/game_data.hpp"

#include <memory>

namespace games {

class IGame;

PELLO_ENUM(RateType, int32_t, None = 0, DoCorrect = 1, DoMistake = 2, CompleteLevel = 3)

class IDifficultyProvider {
public:
    virtual ~IDifficultyProvider() = default;
    virtual DifficultyType CurrentDifficulty() const = 0;
    virtual void SetCurrentDifficulty(DifficultyType difficulty) = 0;
    virtual std::vector<DifficultyType> AvailableDifficulties() const = 0;
};

class IDifficultyController : public IDifficultyProvider {
public:
    virtual void Initialize(const GameDataRef& gameData) = 0;
    // The game of the loaded scene; its events feed the controller until Dispose.
    virtual void SetGame(IGame* game) = 0;
    virtual void Dispose() = 0;
    // Raised after a new value was stored, only when it changed.
    virtual engine::Event<DifficultyType>& DifficultyChanged() = 0;
};

// A controller that counts rate points; analytics reports them as the score.
class IPointsDifficultyController {
public:
    virtual ~IPointsDifficultyController() = default;
    virtual int CurrentPoints() const = 0;
};

class IDifficultyControllerFactory {
public:
    virtual ~IDifficultyControllerFactory() = default;
    virtual std::shared_ptr<IDifficultyController> Create(const GameDataRef& gameData) = 0;
};

}  // namespace games
