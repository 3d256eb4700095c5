#pragma once
// Plays candy words as a child who knows the words: while the field takes taps it taps a card of
// the kind that comes next, and in the piñata part it taps the piñata, a little slower than a
// counted hit, until it bursts. Making wrong moves, it also taps a card of another kind once a
// level before a sentence has begun (a mistake; the card shakes where it stands) and once after
// a right card (a mistake; the chosen treats go back into their cards).

#include "games/candy_words/candy_words_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::candy_words {

class CandyWordsPlayer final : public IGamePlayer {
public:
    static constexpr float HitInterval = 0.25f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A card of the next kind while the words part takes taps; null otherwise.
    static WordCard* CardToTap(const CandyWordsGame& game);
    // A card that takes taps and is not of the next kind while the words part takes taps; null
    // otherwise.
    static WordCard* WrongCardToTap(const CandyWordsGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::candy_words
