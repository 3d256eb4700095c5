/*
 * Plays a level to its end by tapping the field. Both entry points run the same loop and differ
 * only in whether they pass a record, which is what makes the loop tap a noise item first. Each
 * pass waits until the level takes taps, picks a spot, taps it and gives the game time to react
 * before looking again. The game, spots and views are held by handle across the waits, since they
 * may be gone when the coroutine resumes.
 */
#include "games/hidden_objects/hidden_objects_player.hpp"

#include "engine/tasks/waits.hpp"

namespace games::hidden_objects {

// Returns the first match in the field's order. A spot counts only while its object is active, its
// collider is enabled and it holds an item, so one that is empty or not taking taps is passed
// over. Null means nothing can be tapped now, not that the level is finished.
Placeholder* HiddenObjectsPlayer::FindSpot(const HiddenObjectsGameController& game, bool correct) {
    auto* field = game.CurrentGameField();
    if (field == nullptr) return nullptr;
    for (const auto& active : field->ActivePlaceholders()) {
        auto* spot = active.TryGet();
        if (spot == nullptr || !spot->Owner().ActiveInHierarchy() || !spot->_collider || !spot->_collider->Enabled())
            continue;
        if (auto* view = spot->ItemView(); view != nullptr && view->IsCorrect() == correct) return spot;
    }
    return nullptr;
}

engine::Task<> HiddenObjectsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> HiddenObjectsPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                engine::Handle<Game> game,
                                                                std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> HiddenObjectsPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                              std::shared_ptr<WrongMoves> record) {
    engine::Handle<HiddenObjectsGameController> hidden(&dynamic_cast<HiddenObjectsGameController&>(game.Get()));
    // Without a record no mistake is wanted, so it counts as already made.
    bool wrongTapped = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener shares ownership of the flag, so raising it never touches a local of this
    // coroutine.
    auto listener = hidden->LevelCompleted().Add([won] { *won = true; });
    while (hidden.IsAlive() && !*won) {
        if (!hidden->IsLevelStarted() || !hidden->IsPlaying()) {
            co_await engine::NextFrame();
            continue;
        }
        if (!wrongTapped) {
            if (auto* noise = FindSpot(hidden.Get(), false)) {
                wrongTapped = true;
                engine::Handle<Placeholder> spot(noise);
                // The first check holds while the same item still lies in the spot; the second
                // passes when the spot takes taps again or is gone.
                engine::Handle<BaseGameItemView> view(noise->ItemView());
                // The item wobbles where it lay and takes taps again once the wobble is over.
                co_await WrongMoves::MakeAsync(
                    record, "a tap on a noise item", 1, touches->TapAsync(view->GetTransform().Position()), 0,
                    [spot, view] { return spot && view && spot->ItemView() == view.TryGet(); },
                    [spot] { return !spot || (spot->_collider && spot->_collider->Enabled()); });
                continue;
            }
            // With no noise item to tap at the first look, the level is played without a mistake.
            wrongTapped = true;
        }
        auto* target = FindSpot(hidden.Get(), true);
        if (target == nullptr) {
            co_await engine::NextFrame();
            continue;
        }
        // The count is read before the tap so that a change can be seen after it. If it does not
        // change within 30 frames, the loop goes on and looks for a target again.
        int found = hidden->FoundedItemsCount();
        co_await touches->TapAsync(target->ItemView()->GetTransform().Position());
        // The found item takes off before the next is looked for.
        for (int frame = 0; frame < 30 && hidden.IsAlive() && hidden->FoundedItemsCount() == found; ++frame)
            co_await engine::NextFrame();
    }
    if (hidden.IsAlive()) hidden->LevelCompleted().Remove(listener);
}

}  // namespace games::hidden_objects
