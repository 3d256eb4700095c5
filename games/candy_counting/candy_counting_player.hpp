#pragma once
// Plays candy counting as a child who counts right: it waits until the holders take taps, then
// taps the holder with the cloud's number of candies, and waits for the level's end. Making wrong
// moves, it first taps a holder with another number (a mistake; the holders take taps again once
// the monster has shaken its head).

#include "games/candy_counting/candy_counting_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::candy_counting {

class CandyCountingPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::candy_counting
