#pragma once
// Plays the jigsaw as a child who knows where every piece goes: it waits until the pieces can be
// dragged, then carries a waiting piece onto its slot, and again, until the picture is whole. The
// first-launch tutorial places its own piece first; the player waits for it as a child watches.
// Making wrong moves, it also lets a piece go away from its slot (a mistake) and taps a waiting
// piece without moving it (none), once a level each: a second later the piece is back in its
// waiting place.

#include "games/framework/game/game_player.hpp"
#include "games/funny_puzzles/funny_puzzles_game.hpp"

namespace games::funny_puzzles {

class FunnyPuzzlesPlayer final : public IGamePlayer {
public:
    // Frames the player watches at the start of a level, while a tutorial may take the board.
    static constexpr int WatchFrames = 90;
    // Frames a grabbed piece is held before it is moved, so that it has grown to its full size.
    static constexpr int HoldFrames = 12;
    static constexpr int MoveSteps = 6;
    // Seconds a piece let go off its slot waits before it goes back.
    static constexpr float LetGoSeconds = 1;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A waiting piece that can be grabbed now: touchable, resting in its place.
    static SimplePuzzlePiece* WaitingPiece(const FunnyPuzzlesGame& game);
    // Where the finger lets go so that the piece lies on its slot: the piece sits left of the
    // finger by half its width.
    static glm::vec3 DropPoint(const SimplePuzzlePiece& piece);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
    // Grabs the piece, carries it to `to` and lets go there.
    static engine::Task<> CarryAsync(engine::Ref<GameTouches> touches, engine::Handle<FunnyPuzzlesGame> game,
                                     engine::Handle<SimplePuzzlePiece> piece, glm::vec3 to);
};

}  // namespace games::funny_puzzles
