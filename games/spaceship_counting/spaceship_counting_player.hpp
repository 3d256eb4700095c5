#pragma once
// Plays spaceship counting as a child who counts right: it drags each ship that waits on the
// conveyor onto a free pad until every pad holds one, then presses the launch button and waits
// for the level's end. Making wrong moves, it also presses the launch button once a level while the
// pads still wait for ships (no mistake counted, as the game reports none to the difficulty; the
// green light stays off, the ships and the count stay, and the button takes touches again after its
// pause).

#include "games/framework/game/game_player.hpp"
#include "games/spaceship_counting/spaceship_counting_game.hpp"

namespace games::spaceship_counting {

class SpaceshipCountingPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::spaceship_counting
