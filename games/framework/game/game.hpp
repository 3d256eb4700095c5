#pragma once
// IGame: what launchers, difficulty controllers and hints see of a running game.

#include "engine/core/event.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/framework/game/game_model.hpp"

namespace games {

class IGame : public virtual engine::Object {
public:
    virtual engine::Event<>& LevelStarted() = 0;
    virtual engine::Event<>& LevelCompleted() = 0;
    virtual engine::Event<bool>& GamePauseChanged() = 0;
    virtual engine::Event<InterruptionReason>& LevelInterrupted() = 0;
    virtual engine::Event<InterruptionReason>& GameInterrupted() = 0;

    virtual void Initialize(std::shared_ptr<const IGameModel> model) = 0;
    virtual engine::Task<> StartLevelAsync(LevelRef levelData) = 0;
    virtual engine::Task<> StartGameAsync() = 0;
    virtual void InterruptGame(InterruptionReason reason) = 0;
    // Every task the game started belongs to it; ending it stops them all.
    virtual engine::TaskScope& Tasks() = 0;

    // What the game reports of the child's play, which a points difficulty rates its levels by:
    // each rated event, and the mistakes made since the difficulty last weighed them.
    virtual engine::Event<RateType>& RatePointReached() = 0;
    virtual int MistakesCount() const = 0;
    virtual void ResetMistakesCount() = 0;
};

}  // namespace games
