/*
 * Drives the jigsaw through simulated touches, one coroutine per level. PlayAsync polls the board
 * each frame, picks a piece with WaitingPiece, and hands it to CarryAsync with a goal from
 * DropPoint, until the level is won, stops or the game goes away. Both public entries run this
 * same loop and differ only in the record: without one, the wrong moves are skipped. Game and
 * piece are held by handles and checked again after waits, since either can vanish while the
 * coroutine is suspended.
 */
#include "games/funny_puzzles/funny_puzzles_player.hpp"

#include "engine/tasks/waits.hpp"
#include "games/elements/puzzle/procedural_puzzle_generator.hpp"

namespace games::funny_puzzles {

// Takes the first match in the order of the active list. The distance is compared squared, so 1e-6
// lets a piece lie up to 0.001 units from its start. Null means that nothing can be grabbed this
// frame, and the caller tries again.
SimplePuzzlePiece* FunnyPuzzlesPlayer::WaitingPiece(const FunnyPuzzlesGame& game) {
    for (const auto& piece : game.Puzzle().ActivePuzzles()) {
        if (!piece || piece->IsPieceInstalled || !piece->Interactive() || piece->IsScaling) continue;
        if (!piece->Owner().ActiveInHierarchy()) continue;
        glm::vec3 away = piece->GetTransform().Position() - piece->StartPosition;
        if (glm::dot(away, away) > 1e-6f) continue;
        return piece.TryGet();
    }
    return nullptr;
}

// With a slot at x = 2 and a half width of 0.5, the finger lets go at x = 2.5. The width is that
// of the sprite at the moment of the call, which PlayAsync makes before the grab.
glm::vec3 FunnyPuzzlesPlayer::DropPoint(const SimplePuzzlePiece& piece) {
    float halfWidth = puzzle::RendererBounds::Of(piece.MainSprite()).extents.x;
    return piece.TargetPosition + glm::vec3(halfWidth, 0, 0);
}

namespace {

bool RestsInItsPlace(const SimplePuzzlePiece& piece) {
    const glm::vec3 away = piece.GetTransform().Position() - piece.StartPosition;
    return !piece.IsPieceInstalled && piece.Interactive() && !piece.IsScaling && glm::dot(away, away) <= 1e-6f;
}

}  // namespace

engine::Task<> FunnyPuzzlesPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> FunnyPuzzlesPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                               engine::Handle<Game> game,
                                                               std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

// The piece must be alive on entry, as its position is read before the first wait.
engine::Task<> FunnyPuzzlesPlayer::CarryAsync(engine::Ref<GameTouches> touches, engine::Handle<FunnyPuzzlesGame> game,
                                              engine::Handle<SimplePuzzlePiece> piece, glm::vec3 to) {
    const glm::vec3 from = piece->GetTransform().Position();
    co_await touches->PressAsync(from);
    for (int frame = 0; frame < HoldFrames && game.IsAlive(); ++frame) co_await engine::NextFrame();
    // The child may leave the game at any moment of a carry: the finger then touches nothing.
    if (!piece || !game.IsAlive()) co_return;
    // The cast keeps the division fractional: step 3 of 6 is halfway, and step 6 gives exactly 1,
    // so the finger is already at the goal when it is released.
    for (int step = 1; step <= MoveSteps; ++step) {
        co_await touches->MoveAsync(glm::mix(from, to, static_cast<float>(step) / MoveSteps));
        co_await engine::NextFrame();
        if (!game.IsAlive()) co_return;
    }
    co_await touches->ReleaseAsync(to);
}

engine::Task<> FunnyPuzzlesPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                             std::shared_ptr<WrongMoves> record) {
    // Throws std::bad_cast when given another kind of game.
    engine::Handle<FunnyPuzzlesGame> jigsaw(&dynamic_cast<FunnyPuzzlesGame&>(game.Get()));
    bool letGoMade = !record, tapMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener shares ownership of the flag, so it stays valid even if it outlives this
    // coroutine.
    auto listener = jigsaw->LevelCompleted().Add([won] { *won = true; });
    for (int frame = 0; frame < WatchFrames && jigsaw.IsAlive(); ++frame) co_await engine::NextFrame();
    while (jigsaw.IsAlive() && jigsaw->IsLevelStarted() && !*won) {
        auto* touchesOf = jigsaw->PuzzleTouches();
        auto* piece = WaitingPiece(jigsaw.Get());
        // A piece let go stays the last one let go once it is back in its place: only one still on
        // its way back is waited for.
        auto* letGo = touchesOf ? touchesOf->EndDragPiece() : nullptr;
        if (!piece || !jigsaw->IsBoardInteractive() || !touchesOf || (letGo && !RestsInItsPlace(*letGo))) {
            co_await engine::NextFrame();
            continue;
        }
        // A raw pointer could dangle across the waits below; the handle can be tested.
        engine::Handle<SimplePuzzlePiece> carried(piece);
        auto wrongMove = [&](std::string name, int mistakes, glm::vec3 to) {
            return WrongMoves::MakeAsync(
                record, std::move(name), mistakes, CarryAsync(touches, jigsaw, carried, to), LetGoSeconds,
                [carried] { return carried && RestsInItsPlace(carried.Get()); },
                [jigsaw, carried] { return !jigsaw || !carried || RestsInItsPlace(carried.Get()); });
        };
        if (!letGoMade) {
            letGoMade = true;
            // Above its waiting place, far from its slot on the picture.
            co_await wrongMove("a piece let go away from its slot", 1,
                               carried->GetTransform().Position() + glm::vec3(0, 1.2f, 0));
            continue;
        }
        // The goal is the piece's own position, so all the steps of the carry stay on one point.
        if (!tapMade) {
            tapMade = true;
            co_await wrongMove("a waiting piece tapped without moving it", 0, carried->GetTransform().Position());
            continue;
        }
        co_await CarryAsync(touches, jigsaw, carried, DropPoint(*carried));
        if (!jigsaw.IsAlive()) break;
        co_await engine::Frames(2);
    }
    if (jigsaw.IsAlive()) jigsaw->LevelCompleted().Remove(listener);
}

}  // namespace games::funny_puzzles
