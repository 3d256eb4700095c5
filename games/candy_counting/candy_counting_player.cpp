/*
 * Drives the game by real touches in a loop that looks at the game's state once a frame. Both
 * public calls run the same loop; the presence of a record is what asks for a wrong tap before the
 * right one.
 */
#include "games/candy_counting/candy_counting_player.hpp"

#include "engine/tasks/waits.hpp"

namespace games::candy_counting {

engine::Task<> CandyCountingPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> CandyCountingPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                engine::Handle<Game> game,
                                                                std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> CandyCountingPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                              std::shared_ptr<WrongMoves> record) {
    // The reference cast throws std::bad_cast when given another game.
    engine::Handle<CandyCountingGame> candy(&dynamic_cast<CandyCountingGame&>(game.Get()));
    bool wrongTapped = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The flag is shared by value, so the listener does not depend on this coroutine's locals.
    auto listener = candy->LevelCompleted().Add([won] { *won = true; });
    bool tapped = false;
    // Before the first accepted tap the loop also waits for a level that has not started; after
    // it, the loop runs only while the level does.
    while (candy.IsAlive() && !*won && (candy->IsLevelStarted() || !tapped)) {
        auto holder = candy->Generator().GuessedHolder();
        if (tapped || !candy->IsChoosing() || !holder.IsAlive() || !holder->Collider().Enabled()) {
            co_await engine::NextFrame();
            continue;
        }
        if (!wrongTapped) {
            wrongTapped = true;
            engine::Handle<CandyChoiseItem> other;
            for (const auto& h : candy->Generator().CandyHolders())
                if (h.IsAlive() && h != holder && h->Owner().ActiveInHierarchy() && h->Collider().Enabled()) other = h;
            if (other) {
                co_await WrongMoves::MakeAsync(
                    record, "a holder with another number of candies", 1,
                    touches->TapAsync(other->GetTransform().Position()), 0.2f,
                    [candy, holder] { return candy && candy->IsChoosing() && holder && holder->Collider().Enabled(); },
                    [candy] { return !candy || candy->IsChoosing(); });
                // Back to the top, because the state must be read afresh before the right holder
                // is tapped.
                continue;
            }
        }
        co_await touches->TapAsync(holder->GetTransform().Position());
        // A tap counts only if the game stopped choosing; otherwise the loop taps again.
        tapped = !candy->IsChoosing();
    }
    if (candy.IsAlive()) candy->LevelCompleted().Remove(listener);
}

}  // namespace games::candy_counting
