#pragma once
// Plays candy counting as a child who counts right: it waits until the holders take taps, then
// taps the holder with the cloud's number of candies, and waits for the level's end.

#include "games/candy_counting/candy_counting_game.hpp"
#include "games/framework/game_player.hpp"

namespace games::candy_counting {

class CandyCountingPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
};

}  // namespace games::candy_counting
