/*
 * Plays a level by asking, turn after turn, what can be moved now and carrying it there by touch.
 * PlayAsync runs the loop: it asks WrongBin first until one wrong move has been made, then
 * NextMove, and CarryAsync turns the answer into a press, a drag and a release. The answers are
 * read afresh from the game's state, so no plan is kept between turns. Pieces are held by handles
 * during a carry, because they may be destroyed while it waits.
 */
#include "games/sorting_bin/sorting_bin_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::sorting_bin {

// An empty answer means "not now" rather than "finished": PlayAsync asks again on the next frame.
std::optional<std::pair<BaseGarbageItem*, glm::vec3>> SortingBinPlayer::NextMove(const SortingBinGame& game) {
    auto* touch = game.Touch();
    if (!touch || !touch->Enabled() || game.Fade().Alpha() > 0.01f) return std::nullopt;
    if (auto* collecting = game.Collecting(); collecting && game.CurrentScene() == collecting) {
        if (collecting->IsChangingZone()) return std::nullopt;
        auto& field = collecting->Field();
        // The first free piece in the field's order is taken; one still moving is passed over, so
        // a piece is not grabbed in flight.
        for (auto* item : field.ItemsOnField())
            if (item->IsDraggable() && item->IsInteractable() && !item->Mover().Moving())
                return std::pair{item, field.CollectItemTargetPosition()};
        return std::nullopt;
    }
    if (auto* sorting = game.Sorting(); sorting && game.CurrentScene() == sorting) {
        auto& field = sorting->Field();
        auto* item = field.CurrentItem();
        if (!item || !field.IsItemReady() || !item->IsDraggable() || item->Mover().Moving()) return std::nullopt;
        // With no bin of the piece's category the code falls through to the empty answer.
        for (const auto& bin : field.Bins())
            if (bin && bin->Category() == item->Category()) return std::pair{item, bin->GetTransform().Position()};
    }
    return std::nullopt;
}

// The collecting scene gives nothing here, so the wrong move waits for the sorting scene.
std::optional<std::pair<BaseGarbageItem*, glm::vec3>> SortingBinPlayer::WrongBin(const SortingBinGame& game) {
    auto* touch = game.Touch();
    auto* sorting = game.Sorting();
    if (!touch || !touch->Enabled() || game.Fade().Alpha() > 0.01f || !sorting || game.CurrentScene() != sorting)
        return std::nullopt;
    auto& field = sorting->Field();
    auto* item = field.CurrentItem();
    if (!item || !field.IsItemReady() || !item->IsDraggable() || item->Mover().Moving()) return std::nullopt;
    for (const auto& bin : field.Bins())
        if (bin && bin->Category() != item->Category()) return std::pair{item, bin->GetTransform().Position()};
    return std::nullopt;
}

// The piece must be alive when this starts, as its position is read first; later uses test the
// handle, since the piece may go during a wait.
engine::Task<> SortingBinPlayer::CarryAsync(engine::Ref<GameTouches> touches, engine::Handle<BaseGarbageItem> item,
                                            glm::vec3 to) {
    const glm::vec3 from = item->GetTransform().Position();
    co_await touches->PressAsync(from);
    // The first movement only starts the drag; the piece follows the movements after it.
    co_await touches->MoveAsync(from + glm::vec3(0.02f, 0, 0));
    // Ten equal steps of 0.05 seconds: going from x = 0 to x = 4, the finger is at 0.4 after the
    // first and at 4 after the last.
    constexpr int Steps = 10;
    for (int i = 1; i <= Steps && item; ++i) {
        co_await touches->MoveAsync(from + (to - from) * (static_cast<float>(i) / Steps));
        co_await engine::Delay(MoveSeconds / Steps);
    }
    // The piece chases the finger at its own speed: the finger waits for it.
    float waited = 0;
    // Only x and y are compared, so a difference in depth cannot hold the finger. Time is counted
    // as 1/60 second a frame, so the wait gives up after about 120 frames.
    while (item && glm::distance(glm::vec2(item->GetTransform().Position()), glm::vec2(to)) > CaughtUp &&
           waited < CatchUpSeconds) {
        co_await engine::NextFrame();
        waited += 1.0f / 60;
    }
    co_await engine::Frames(2);
    if (item) co_await touches->ReleaseAsync(to);
}

engine::Task<> SortingBinPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> SortingBinPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                             engine::Handle<Game> game,
                                                             std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> SortingBinPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                           std::shared_ptr<WrongMoves> record) {
    engine::Handle<SortingBinGame> sorting(&dynamic_cast<SortingBinGame&>(game.Get()));
    // Without a record no wrong move is wanted, so it counts as made from the start.
    bool wrongBinMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener shares ownership of the flag, so it stays valid for as long as the listener may
    // be called.
    auto listener = sorting->LevelCompleted().Add([won] { *won = true; });
    // IsAlive comes first: the game may be destroyed during a wait, and the other tests reach
    // through the handle.
    while (sorting.IsAlive() && sorting->IsLevelStarted() && !*won && !sorting->IsCompleting()) {
        if (auto wrong = wrongBinMade ? std::nullopt : WrongBin(sorting.Get())) {
            // Set before the carry, so the wrong move is tried once whatever comes of it.
            wrongBinMade = true;
            engine::Handle<BaseGarbageItem> item(wrong->first);
            engine::Handle<SortingGameField> field(&sorting->Sorting()->Field());
            co_await WrongMoves::MakeAsync(
                record, "a piece carried to a bin of another category", 1, CarryAsync(touches, item, wrong->second),
                SortingGameField::EndDragTimeOut,
                // A piece flying back stops once it is within its mover's arrival distance of its spot.
                [item, field] {
                    return item && field && field->CurrentItem() == item.TryGet() &&
                           glm::distance(item->GetTransform().Position(), field->RestingSpot(item.Get())) <=
                               MoveController::MinDistance;
                },
                [item] { return !item || item->IsInteractable(); });
            co_await engine::Frames(5);
            continue;
        }
        if (auto move = NextMove(sorting.Get())) {
            co_await CarryAsync(touches, move->first, move->second);
            co_await engine::Frames(5);
            continue;
        }
        // Lets the game move on; without this wait the loop would spin on an unchanged state.
        co_await engine::NextFrame();
    }
    if (sorting.IsAlive()) sorting->LevelCompleted().Remove(listener);
}

}  // namespace games::sorting_bin
