#pragma once
// Plays letter slots as a child who knows the missing letter: once the panel has come in and the
// letters take touches, it drags the right letter onto the slot, and waits for the lesson to end.
// On a session's first level the opening hint may put the letter in for the child; the player
// waits for it as a child watches. Making wrong moves, it also drops another letter on the slot
// and lets the right letter go beside it once a level: neither is a mistake of the game's points,
// each is a mis-tap of its hints, and the letter flies back to its place on the panel.

#include "games/abc_slots/abc_slots_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::abc_slots {

class AbcSlotsPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.6f;
    // Seconds a letter let go off the slot waits before it flies back.
    static constexpr float LetGoSeconds = 1;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // The right letter while it can be taken: dealt, at rest on the panel, the touches on.
    static ABCPuzzlePiece* RightLetter(const AbcSlotsGame& game);
    // Another letter at rest on the panel while the right one can be taken; null otherwise.
    static ABCPuzzlePiece* WrongLetter(const AbcSlotsGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::abc_slots
