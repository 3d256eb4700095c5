#pragma once
// Plays hungry frogs as a child who knows the letters: it taps each beetle that carries the big
// frog's letter once the frog has said it, and drags each card to the frog of its first letter.
// The first-launch tutorials show a move by themselves; the player waits for them as a child
// watches. Making wrong moves, it also drags a card of no frog's letter to a frog (a mistake; the
// card jumps back to its holder) and drops a card beside every frog (none; the holder gets a new
// card).

#include "games/framework/game/game_player.hpp"
#include "games/hungry_frogs/hungry_frogs_game.hpp"

namespace games::hungry_frogs {

class HungryFrogsPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.6f;

    // Seconds the game takes to answer a wrong card (the card jumps back 1.2 s after the drop) and a
    // card dropped beside every frog (its holder is refilled 2.2 s after the drop).
    static constexpr float WrongCardSeconds = 2.5f;
    static constexpr float DroppedCardSeconds = 3.5f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A beetle in sight carrying the big frog's letter while the frog takes taps; null otherwise.
    static BeetleBehaviour* BeetleToTap(const HungryFrogsGame& game);
    // A card in its holder and the frog in play that takes it; nulls when there is none.
    static std::pair<SpeechCard*, SmallFrogBehaviour*> CardToDrag(const HungryFrogsGame& game);
    // A card in its holder that no frog in play takes, and a frog in play; nulls when there is none.
    static std::pair<SpeechCard*, SmallFrogBehaviour*> WrongCardToDrag(const HungryFrogsGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::hungry_frogs
