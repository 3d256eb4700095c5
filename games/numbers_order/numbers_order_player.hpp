#pragma once
// Plays numbers order as a child who counts right: once the board takes numbers it drags the
// smallest number left onto its cloud, and so on until all are placed; then it taps the big
// cloud and waits for the level's end. Making wrong moves, it also drags a number that is not
// the next one onto the next one's cloud once a level (a mistake; the number goes back to its
// place).

#include "games/framework/game/game_player.hpp"
#include "games/numbers_order/numbers_order_game.hpp"

namespace games::numbers_order {

class NumbersOrderPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::numbers_order
