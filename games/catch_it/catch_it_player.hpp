#pragma once
// Plays catch-it as a child who knows the colours: once the field takes touches it picks up a
// running creature of an open basket's colour and drags it into that basket, until every basket
// is full. The first-launch tutorial carries the first creature by itself; the player waits for it
// as a child watches.

#include "games/catch_it/catch_it_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::catch_it {

class CatchItPlayer final : public IGamePlayer {
public:
    static constexpr int MoveSteps = 8;
    static constexpr int HoldFrames = 2;
    static constexpr float ScreenMargin = 1;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A basket that still takes a drop and a running creature of its colour, on the screen; none
    // while there is no such pair.
    struct Catch {
        engine::Handle<BasketBehaviour> Basket;
        engine::Handle<PlayableCharacterBehaviour> Character;
    };
    static Catch NextCatch(const CatchItGameController& game);
};

}  // namespace games::catch_it
