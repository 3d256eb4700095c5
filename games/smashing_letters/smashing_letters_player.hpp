#pragma once
// Plays smashing letters as a child who knows the letters: it taps a standing block that carries
// the asked letter whenever the crane is free, and watches the first-launch tutorial smash one
// by itself. Making wrong moves, it also taps a block with another letter once a level (a mistake;
// the block stays standing).

#include "games/framework/game/game_player.hpp"
#include "games/smashing_letters/smashing_letters_game.hpp"

namespace games::smashing_letters {

class SmashingLettersPlayer final : public IGamePlayer {
public:
    // Seconds the crane takes to shake off a wrong block.
    static constexpr float WrongBlockSeconds = 0.5f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A standing block with the asked letter while the part takes taps; null otherwise.
    static BlockDataHolder* BlockToTap(const SmashingLettersGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::smashing_letters
