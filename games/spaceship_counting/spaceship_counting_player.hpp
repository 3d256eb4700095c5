#pragma once
// Plays spaceship counting as a child who counts right: it drags each ship that waits on the
// conveyor onto a free pad until every pad holds one, then presses the launch button and waits
// for the level's end.

#include "games/framework/game/game_player.hpp"
#include "games/spaceship_counting/spaceship_counting_game.hpp"

namespace games::spaceship_counting {

class SpaceshipCountingPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
};

}  // namespace games::spaceship_counting
