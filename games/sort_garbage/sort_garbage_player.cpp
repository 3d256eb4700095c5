/*
 * Plays a level by touch in a loop that looks at the game's state, makes one move, waits and looks
 * again. With input unlocked, a gift to open comes first, then at most one deliberate wrong drop,
 * then a matching piece; when nothing fits, the loop yields a frame. The searches take the game as
 * const and start anew on each pass, so no piece or box found is carried over to the next.
 */
#include "games/sort_garbage/sort_garbage_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "games/sort_garbage/sort_garbage_help.hpp"

#include <cmath>
#include <memory>

namespace games::sort_garbage {

glm::vec3 SortGarbagePlayer::DropPoint(const BoxBehaviour& box) {
    return box.GetTransform().Position() + glm::vec3(0, SortGarbageHelperController::TargetRaise, 0);
}

// Takes the first piece in belt order whose picture equals a box's; a piece that matches no box is
// passed over and the search goes on.
std::pair<GarbageItem*, BoxBehaviour*> SortGarbagePlayer::PieceToSort(const SortGarbageGame& game,
                                                                      const std::function<bool(glm::vec3)>& inReach) {
    auto& part = game.GamePart();
    // Nothing is offered while the belt stands still, so no piece is dragged before the tutorial
    // has let the belt start.
    if (!part.IsSorting() || part.IsInputBlocked() || !part.Factory() || !part.Conveyor().IsMovementEnabled())
        return {};
    for (const auto& point : part.Conveyor().Points()) {
        if (!point.IsAttached || !point.AttachedItem) continue;
        auto* item = point.AttachedItem->GetComponent<GarbageItem>();
        if (!item || item->IsFree() || !item->IsColliderActive()) continue;
        if (!inReach(item->GetTransform().Position())) continue;
        for (auto* box : part.ActiveBoxes())
            if (box && box->GarbagePicture() == item->Picture()) return {item, box};
    }
    return {};
}

// Pairs are tested one by one, so a piece that has its own box can still be chosen: with boxes
// showing A and B, a piece showing B is paired with A.
std::pair<GarbageItem*, BoxBehaviour*> SortGarbagePlayer::PieceToMissort(
    const SortGarbageGame& game, const std::function<bool(glm::vec3)>& inReach) {
    auto& part = game.GamePart();
    if (!part.IsSorting() || part.IsInputBlocked() || !part.Factory() || !part.Conveyor().IsMovementEnabled())
        return {};
    for (const auto& point : part.Conveyor().Points()) {
        if (!point.IsAttached || !point.AttachedItem) continue;
        auto* item = point.AttachedItem->GetComponent<GarbageItem>();
        if (!item || item->IsFree() || !item->IsColliderActive()) continue;
        if (!inReach(item->GetTransform().Position())) continue;
        for (auto* box : part.ActiveBoxes())
            if (box && box->GarbagePicture() != item->Picture()) return {item, box};
    }
    return {};
}

PresentBoxBehaviour* SortGarbagePlayer::GiftToOpen(const SortGarbageGame& game) {
    // A gift still on its way in is skipped: its local depth must be within 0.01 of ArriveDepth.
    for (auto* present : game.GamePart().ActivePresents())
        if (present && present->Owner().ActiveInHierarchy() && !present->IsOpened() &&
            std::abs(present->GetTransform().LocalPosition().z - PresentBoxBehaviour::ArriveDepth) < 0.01f)
            return present;
    return nullptr;
}

engine::Task<> SortGarbagePlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> SortGarbagePlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                              engine::Handle<Game> game,
                                                              std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> SortGarbagePlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::shared_ptr<WrongMoves> record) {
    // Casting to a reference throws std::bad_cast for a game of another type.
    engine::Handle<SortGarbageGame> sorting(&dynamic_cast<SortGarbageGame&>(game.Get()));
    // A null record counts as the wrong move already made, so plain play never looks for one.
    bool missorted = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The flag is shared with the listener, so writing to it stays valid even if the listener
    // outlives this coroutine's frame.
    auto listener = sorting->LevelCompleted().Add([won] { *won = true; });
    // IsAlive stands first because the other checks go through the handle, and the game may have
    // gone during a wait.
    while (sorting.IsAlive() && sorting->IsLevelStarted() && !*won && !sorting->IsCompleting()) {
        if (sorting->Input().IsLock()) {
            co_await engine::NextFrame();
            continue;
        }
        if (engine::Handle<PresentBoxBehaviour> gift = GiftToOpen(sorting.Get())) {
            co_await touches->TapAsync(gift->GetTransform().Position());
            co_await engine::Frames(3);
            continue;
        }
        const float width = static_cast<float>(touches->ScreenSize().x);
        // Taken well inside the screen, before the belt carries it out of reach.
        auto inReach = [&touches, width](glm::vec3 at) {
            const float x = touches->ToScreen(at).x;
            // The right margin is twice the left: on a screen 1000 wide, x must lie between 120
            // and 760.
            return x > width * EdgeShare && x < width * (1 - 2 * EdgeShare);
        };
        if (!missorted) {
            auto [wrong, other] = PieceToMissort(sorting.Get(), inReach);
            if (wrong && other) {
                // Set before the drag, so the wrong move is tried once whatever comes of it.
                missorted = true;
                engine::Handle<GarbageItem> piece(wrong);
                const int collected = sorting->GamePart().CollectedItemsCount();
                co_await WrongMoves::MakeAsync(
                    record, "a piece dropped into a box that shows another picture", 0,
                    touches->DragAsync(piece->GetTransform().Position(), DropPoint(*other), DragSeconds), BurstSeconds,
                    [sorting, piece, collected] {
                        // The drop counts as wrong when the collected count has not changed and
                        // the piece is gone or free again; the handle lets this be asked after the
                        // piece is destroyed.
                        return sorting && sorting->GamePart().CollectedItemsCount() == collected &&
                               (!piece || piece->IsFree());
                    });
                continue;
            }
        }
        auto [item, box] = PieceToSort(sorting.Get(), inReach);
        if (item && box) {
            // Pressed where the piece will be when the touch arrives.
            const glm::vec3 from = item->GetTransform().Position();
            co_await touches->DragAsync(from, DropPoint(*box), DragSeconds);
            co_await engine::Frames(3);
            continue;
        }
        co_await engine::NextFrame();
    }
    // Reached by a win, a completing level or a lost game; only a living game still has the
    // listener to remove.
    if (sorting.IsAlive()) sorting->LevelCompleted().Remove(listener);
}

}  // namespace games::sort_garbage
