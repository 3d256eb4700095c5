#pragma once
// Plays hide and seek as a child who has watched where every animal went: once the field takes
// taps it taps the objects that hide an animal, one after another, until all are found. The
// first-launch tutorial opens the first animal by itself; the player waits for it as a child
// watches. Making wrong moves, it also taps an object that hides no animal once a level: no
// mistake is counted, and the object vanishes with nothing found behind it.

#include "games/framework/game/game_player.hpp"
#include "games/hide_and_seek/hide_and_seek_game.hpp"

namespace games::hide_and_seek {

class HideAndSeekPlayer final : public IGamePlayer {
public:
    // Seconds an object tapped takes to vanish.
    static constexpr float VanishSeconds = 0.5f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A standing object that hides an animal; none when no such object is left.
    static engine::Handle<HidingObject> ObjectWithAnimal(const HideAndSeekGame& game);
    // A standing object that hides no animal; none when no such object is left.
    static engine::Handle<HidingObject> ObjectWithoutAnimal(const HideAndSeekGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::hide_and_seek
