#pragma once
// Plays space numbers as a child who counts: while the input is open it taps the UFO due, and
// again, until the level ends. The first-launch tutorial taps number 1 itself; the player waits.
// Making wrong moves, it also taps a UFO that is not due once a level (a mistake; the count waits
// for the UFO due).

#include "games/framework/game/game_player.hpp"
#include "games/learning_numbers/learning_numbers_game.hpp"

namespace games::learning_numbers {

class LearningNumbersPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::learning_numbers
