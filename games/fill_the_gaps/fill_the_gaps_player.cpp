#include "games/fill_the_gaps/fill_the_gaps_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

namespace games::fill_the_gaps {

SlotPuzzlePiece* FillTheGapsPlayer::WaitingPiece(const FillTheGapsGame& game) {
    if (!game.IsBoardInteractive()) return nullptr;
    for (const auto& [piece, slot] : game.Location().SlotsMap()) {
        if (!piece || !slot || !piece->Interactive() || piece->IsScaling) continue;
        if (!piece->Owner().ActiveInHierarchy()) continue;
        glm::vec3 away = piece->GetTransform().Position() - piece->StartPosition;
        if (glm::dot(away, away) > 1e-6f) continue;
        return piece.TryGet();
    }
    return nullptr;
}

glm::vec3 FillTheGapsPlayer::GapOf(const FillTheGapsGame& game, const SlotPuzzlePiece& piece) {
    for (const auto& [open, slot] : game.Location().SlotsMap())
        if (open.TryGet() == &piece && slot) return slot->GetTransform().Position();
    return piece.GetTransform().Position();
}

engine::Task<> FillTheGapsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<FillTheGapsGame> gaps(&dynamic_cast<FillTheGapsGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = gaps->LevelCompleted().Add([won] { *won = true; });
    while (gaps.IsAlive() && !*won) {
        auto* piece = gaps->IsLevelStarted() ? WaitingPiece(gaps.Get()) : nullptr;
        auto* touchesOf = gaps->SlotTouches();
        if (!piece || !touchesOf || touchesOf->EndDragPiece()) {
            co_await engine::NextFrame();
            continue;
        }
        engine::Handle<SlotPuzzlePiece> carried(piece);
        glm::vec3 from = piece->GetTransform().Position();
        glm::vec3 to = GapOf(gaps.Get(), *piece);
        co_await touches->PressAsync(from);
        co_await engine::NextFrame();
        // The child may leave the game at any moment of a carry: the finger then touches nothing.
        bool left = false;
        for (int step = 1; step <= MoveSteps && !left; ++step) {
            co_await touches->MoveAsync(glm::mix(from, to, static_cast<float>(step) / MoveSteps));
            co_await engine::NextFrame();
            left = !gaps.IsAlive();
        }
        if (left) break;
        co_await touches->ReleaseAsync(to);
        co_await engine::Frames(2);
    }
    if (gaps.IsAlive()) gaps->LevelCompleted().Remove(listener);
}

}  // namespace games::fill_the_gaps
