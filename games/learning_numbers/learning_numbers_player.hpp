#pragma once
// Plays space numbers as a child who counts: while the input is open it taps the UFO due, and
// again, until the level ends. The first-launch tutorial taps number 1 itself; the player waits.

#include "games/framework/game_player.hpp"
#include "games/learning_numbers/learning_numbers_game.hpp"

namespace games::learning_numbers {

class LearningNumbersPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
};

}  // namespace games::learning_numbers
