#pragma once
// Plays numbers order as a child who counts right: once the board takes numbers it drags the
// smallest number left onto its cloud, and so on until all are placed; then it taps the big
// cloud and waits for the level's end.

#include "games/framework/game_player.hpp"
#include "games/numbers_order/numbers_order_game.hpp"

namespace games::numbers_order {

class NumbersOrderPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
};

}  // namespace games::numbers_order
