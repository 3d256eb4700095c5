#pragma once
// Plays hide and seek as a child who has watched where every animal went: once the field takes
// taps it taps the objects that hide an animal, one after another, until all are found. The
// first-launch tutorial opens the first animal by itself; the player waits for it as a child
// watches.

#include "games/framework/game/game_player.hpp"
#include "games/hide_and_seek/hide_and_seek_game.hpp"

namespace games::hide_and_seek {

class HideAndSeekPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A standing object that hides an animal; none when no such object is left.
    static engine::Handle<HidingObject> ObjectWithAnimal(const HideAndSeekGame& game);
};

}  // namespace games::hide_and_seek
