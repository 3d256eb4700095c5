#pragma once
// Plays candy words as a child who knows the words: while the field takes taps it taps a card of
// the kind that comes next, and in the piñata part it taps the piñata, a little slower than a
// counted hit, until it bursts.

#include "games/candy_words/candy_words_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::candy_words {

class CandyWordsPlayer final : public IGamePlayer {
public:
    static constexpr float HitInterval = 0.25f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A card of the next kind while the words part takes taps; null otherwise.
    static WordCard* CardToTap(const CandyWordsGame& game);
};

}  // namespace games::candy_words
