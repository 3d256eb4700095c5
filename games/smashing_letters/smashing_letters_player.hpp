#pragma once
// Plays smashing letters as a child who knows the letters: it taps a standing block that carries
// the asked letter whenever the crane is free, and watches the first-launch tutorial smash one
// by itself.

#include "games/framework/game_player.hpp"
#include "games/smashing_letters/smashing_letters_game.hpp"

namespace games::smashing_letters {

class SmashingLettersPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A standing block with the asked letter while the part takes taps; null otherwise.
    static BlockDataHolder* BlockToTap(const SmashingLettersGame& game);
};

}  // namespace games::smashing_letters
