#pragma once
// Plays catch-it as a child who knows the colours: once the field takes touches it picks up a
// running creature of an open basket's colour and drags it into that basket, until every basket
// is full. The first-launch tutorial carries the first creature by itself; the player waits for it
// as a child watches. Making wrong moves, it also drops a creature that no basket wants into an
// open basket and lets a creature of a basket's colour go beside the baskets, once a level each:
// neither is a mistake the game counts, and each creature goes back to running, no star lit.

#include "games/catch_it/catch_it_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::catch_it {

class CatchItPlayer final : public IGamePlayer {
public:
    static constexpr int MoveSteps = 8;
    static constexpr int HoldFrames = 2;
    static constexpr float ScreenMargin = 1;
    // Seconds a creature let go or dropped wrongly takes to be running again.
    static constexpr float BackSeconds = 1;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A basket that still takes a drop and a running creature of its colour, on the screen; none
    // while there is no such pair.
    struct Catch {
        engine::Handle<BasketBehaviour> Basket;
        engine::Handle<PlayableCharacterBehaviour> Character;
    };
    static Catch NextCatch(const CatchItGameController& game);
    // An open basket and a running creature that no basket wants, on the screen and alone under a
    // touch; none while there is no such pair.
    static Catch WrongCatch(const CatchItGameController& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
    // Presses the creature, carries it to `to` and lets go there.
    static engine::Task<> CarryAsync(engine::Ref<GameTouches> touches, engine::Handle<CatchItGameController> game,
                                     engine::Handle<PlayableCharacterBehaviour> carried, glm::vec3 to);
};

}  // namespace games::catch_it
