#pragma once
// Plays spell the word as a child who can spell: once the letters have landed, it drags a chip of
// the next slot's letter onto that slot, until the word is spelled.

#include "games/framework/game_player.hpp"
#include "games/spell_the_word/spell_the_word_game.hpp"

#include <utility>

namespace games::spell_the_word {

class SpellTheWordPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.5f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A chip at rest that fits the next slot, and that slot, while the letters take touches; nulls
    // otherwise.
    static std::pair<LetterChip*, LetterChip*> NextMove(const SpellTheWordGame& game);
};

}  // namespace games::spell_the_word
