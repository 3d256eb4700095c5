#pragma once
// Plays the bedtime routine as a child does: at each step it waits until the step's item can be
// picked up, presses on it and carries it where the step wants it (over every patch of foam with the
// soap, the shower and the toothbrush, to Tibo's mouth with the glass, beside his head with the
// dryer, onto him with the pyjamas), holds it there until the step's goal is reached and lets go.
// The first-launch tutorial is watched to its end. Making wrong moves, it also lets go of the
// step's item once a level before the goal (the item goes back; no mistake is counted).

#include "games/framework/game/game_player.hpp"
#include "games/healthy_habits/healthy_habits_game.hpp"

namespace games::healthy_habits {

class HealthyHabitsPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // The step's item can be picked up now: shown whole, draggable, and the input open.
    static bool ItemTakesTouch(const HealthyHabitsGame& game, const GameState& state);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::healthy_habits
