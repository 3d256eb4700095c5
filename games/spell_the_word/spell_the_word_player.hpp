#pragma once
// Plays spell the word as a child who can spell: once the letters have landed, it drags a chip of
// the next slot's letter onto that slot, until the word is spelled. Making wrong moves, it also
// drags a chip of another letter onto the next slot once a level (a mistake; the chip goes back).

#include "games/framework/game/game_player.hpp"
#include "games/spell_the_word/spell_the_word_game.hpp"

#include <utility>

namespace games::spell_the_word {

class SpellTheWordPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.5f;

    // Seconds a chip dropped on a slot of another letter takes to go back.
    static constexpr float WrongSlotSeconds = 0.5f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A chip at rest that fits the next slot, and that slot, while the letters take touches; nulls
    // otherwise.
    static std::pair<LetterChip*, LetterChip*> NextMove(const SpellTheWordGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::spell_the_word
