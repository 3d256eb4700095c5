#pragma once
// Plays letter slots as a child who knows the missing letter: once the panel has come in and the
// letters take touches, it drags the right letter onto the slot, and waits for the lesson to end.
// On a session's first level the opening hint may put the letter in for the child; the player
// waits for it as a child watches.

#include "games/abc_slots/abc_slots_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::abc_slots {

class AbcSlotsPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.6f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // The right letter while it can be taken: dealt, at rest on the panel, the touches on.
    static ABCPuzzlePiece* RightLetter(const AbcSlotsGame& game);
};

}  // namespace games::abc_slots
