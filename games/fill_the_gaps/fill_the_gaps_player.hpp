#pragma once
// Plays fill the gaps as a child who knows where every object belongs: it waits until the panel's
// pieces take touches, then drags a resting piece to its gap, where it snaps in, and again, until
// the picture is whole. The first-launch tutorial places its own piece first; the player waits
// for it as a child watches.

#include "games/fill_the_gaps/fill_the_gaps_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::fill_the_gaps {

class FillTheGapsPlayer final : public IGamePlayer {
public:
    static constexpr int MoveSteps = 8;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A gap's piece that can be picked up now: touchable, resting in its place on the panel.
    static SlotPuzzlePiece* WaitingPiece(const FillTheGapsGame& game);
    // The centre of the piece's gap.
    static glm::vec3 GapOf(const FillTheGapsGame& game, const SlotPuzzlePiece& piece);
};

}  // namespace games::fill_the_gaps
