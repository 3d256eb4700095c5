#pragma once
// Plays fill the gaps as a child who knows where every object belongs: it waits until the panel's
// pieces take touches, then drags a resting piece to its gap, where it snaps in, and again, until
// the picture is whole. The first-launch tutorial places its own piece first; the player waits
// for it as a child watches. Making wrong moves, it also drops a piece on another object's gap and
// lets one go on empty picture, once a level each: neither is a mistake the game counts, and the
// piece goes back to its place on the panel, at once from the wrong gap and a second later from
// the picture.

#include "games/fill_the_gaps/fill_the_gaps_game.hpp"
#include "games/framework/game/game_player.hpp"

#include <optional>

namespace games::fill_the_gaps {

class FillTheGapsPlayer final : public IGamePlayer {
public:
    static constexpr int MoveSteps = 8;
    // Seconds a piece let go on empty picture waits before it goes back.
    static constexpr float LetGoSeconds = 1;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A gap's piece that can be picked up now: touchable, resting in its place on the panel.
    static SlotPuzzlePiece* WaitingPiece(const FillTheGapsGame& game);
    // The centre of the piece's gap.
    static glm::vec3 GapOf(const FillTheGapsGame& game, const SlotPuzzlePiece& piece);
    // The centre of an open gap of another object than the piece's; none when there is none.
    static std::optional<glm::vec3> OtherGap(const FillTheGapsGame& game, const SlotPuzzlePiece& piece);
    // A point of the picture in no open gap; none when the frame's corners all lie in one.
    static std::optional<glm::vec3> EmptyPicture(const FillTheGapsGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::fill_the_gaps
