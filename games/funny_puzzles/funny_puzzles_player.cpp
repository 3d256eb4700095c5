#include "games/funny_puzzles/funny_puzzles_player.hpp"

#include "engine/tasks/waits.hpp"
#include "games/elements/puzzle/procedural_puzzle_generator.hpp"

namespace games::funny_puzzles {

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

glm::vec3 FunnyPuzzlesPlayer::DropPoint(const SimplePuzzlePiece& piece) {
    float halfWidth = puzzle::RendererBounds::Of(piece.MainSprite()).extents.x;
    return piece.TargetPosition + glm::vec3(halfWidth, 0, 0);
}

engine::Task<> FunnyPuzzlesPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<FunnyPuzzlesGame> jigsaw(&dynamic_cast<FunnyPuzzlesGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = jigsaw->LevelCompleted().Add([won] { *won = true; });
    for (int frame = 0; frame < WatchFrames && jigsaw.IsAlive(); ++frame) co_await engine::NextFrame();
    while (jigsaw.IsAlive() && jigsaw->IsLevelStarted() && !*won) {
        auto* touchesOf = jigsaw->PuzzleTouches();
        auto* piece = WaitingPiece(jigsaw.Get());
        if (!piece || !jigsaw->IsBoardInteractive() || !touchesOf || touchesOf->EndDragPiece()) {
            co_await engine::NextFrame();
            continue;
        }
        engine::Handle<SimplePuzzlePiece> carried(piece);
        glm::vec3 from = piece->GetTransform().Position();
        co_await touches->PressAsync(from);
        for (int frame = 0; frame < HoldFrames && jigsaw.IsAlive(); ++frame) co_await engine::NextFrame();
        if (!carried || !jigsaw.IsAlive()) break;
        glm::vec3 to = DropPoint(*carried);
        // The child may leave the game at any moment of a carry: the finger then touches nothing.
        bool left = false;
        for (int step = 1; step <= MoveSteps && !left; ++step) {
            co_await touches->MoveAsync(glm::mix(from, to, static_cast<float>(step) / MoveSteps));
            co_await engine::NextFrame();
            left = !jigsaw.IsAlive();
        }
        if (left) break;
        co_await touches->ReleaseAsync(to);
        co_await engine::Frames(2);
    }
    if (jigsaw.IsAlive()) jigsaw->LevelCompleted().Remove(listener);
}

}  // namespace games::funny_puzzles
