#pragma once
// Plays hungry frogs as a child who knows the letters: it taps each beetle that carries the big
// frog's letter once the frog has said it, and drags each card to the frog of its first letter.
// The first-launch tutorials show a move by themselves; the player waits for them as a child
// watches.

#include "games/framework/game_player.hpp"
#include "games/hungry_frogs/hungry_frogs_game.hpp"

namespace games::hungry_frogs {

class HungryFrogsPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.6f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A beetle in sight carrying the big frog's letter while the frog takes taps; null otherwise.
    static BeetleBehaviour* BeetleToTap(const HungryFrogsGame& game);
    // A card in its holder and the frog in play that takes it; nulls when there is none.
    static std::pair<SpeechCard*, SmallFrogBehaviour*> CardToDrag(const HungryFrogsGame& game);
};

}  // namespace games::hungry_frogs
