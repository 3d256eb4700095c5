#include "games/abc_slots/abc_slots_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::abc_slots {

ABCPuzzlePiece* AbcSlotsPlayer::RightLetter(const AbcSlotsGame& game) {
    const auto& lesson = game.Lesson();
    if (!lesson.IsPrepared() || lesson.IsLetterInstalled() || game.IsCompleting() || !lesson.IsPanelShown())
        return nullptr;
    if (!game.IsBoardInteractive() || game.Touches().DraggedPiece() || game.Touches().WaitingPiece()) return nullptr;
    auto* piece = lesson.CorrectLetter();
    if (!piece || !piece->Interactive() || !piece->Owner().ActiveInHierarchy()) return nullptr;
    const glm::vec3 away = piece->GetTransform().Position() - piece->StartPosition;
    if (glm::dot(away, away) > 1e-6f) return nullptr;
    return piece;
}

engine::Task<> AbcSlotsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<AbcSlotsGame> slots(&dynamic_cast<AbcSlotsGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = slots->LevelCompleted().Add([won] { *won = true; });
    while (slots.IsAlive() && slots->IsLevelStarted() && !*won) {
        auto* piece = RightLetter(slots.Get());
        auto* slot = slots->Lesson().Word().SlotRect();
        if (!piece || !slot) {
            co_await engine::NextFrame();
            continue;
        }
        co_await touches->DragAsync(piece->GetTransform().Position(), slot->Position(), DragSeconds);
        co_await engine::Frames(3);
    }
    if (slots.IsAlive()) slots->LevelCompleted().Remove(listener);
}

}  // namespace games::abc_slots
