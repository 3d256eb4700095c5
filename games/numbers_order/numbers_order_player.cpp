/*
 * Plays one level by looking at the game's state again on each round of a loop and making at most
 * one move per round. While the board offers a number that can be picked, it drags; otherwise it
 * taps the big cloud once when that is ready, or waits a frame. Both public methods share this
 * loop, and the presence of a record decides whether one wrong move is made. The loop ends when
 * the level completes or the game is gone.
 */
#include "games/numbers_order/numbers_order_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

namespace games::numbers_order {

namespace {
constexpr float DragSeconds = 0.4f;
// Seconds a number dropped on another's cloud takes to go back to its place.
constexpr float BackSeconds = 1;

// A number that takes touches and is not the next one; null when there is none.
NumberBehaviour* NotTheNext(const NumbersPart& board, const NumberBehaviour* next) {
    for (const auto& number : board.NumberBehaviours())
        if (number && number.TryGet() != next && number->IsInteractable() && number->Owner().ActiveInHierarchy())
            return number.TryGet();
    return nullptr;
}
}  // namespace

engine::Task<> NumbersOrderPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> NumbersOrderPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                               engine::Handle<Game> game,
                                                               std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> NumbersOrderPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                             std::shared_ptr<WrongMoves> record) {
    // The reference cast throws std::bad_cast for a different game. The handle lets the loop
    // notice when the game is destroyed during a wait.
    engine::Handle<NumbersOrderGame> order(&dynamic_cast<NumbersOrderGame&>(game.Get()));
    // Without a record the wrong move counts as already made, which turns it off.
    bool wrongMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener shares ownership of the flag, so it stays valid even if this coroutine's frame
    // is destroyed first.
    auto listener = order->LevelCompleted().Add([won] { *won = true; });
    bool tappedCloud = false;
    while (order.IsAlive() && !*won) {
        auto& board = order->Board();
        auto* number = board.TakesNumbers() ? board.TryToGetCorrectNumberBehaviour() : nullptr;
        auto* cloud = board.TakesNumbers() ? board.TryToGetCorrectCloudBehaviour() : nullptr;
        if (number && cloud && number->IsInteractable() && !board.Placer().DraggedNumber()) {
            // When the next number is the one number left to pick there is no wrong one, so the
            // flag stays false and the right drag follows.
            if (engine::Handle<NumberBehaviour> wrong = wrongMade ? nullptr : NotTheNext(board, number)) {
                wrongMade = true;
                co_await WrongMoves::MakeAsync(
                    record, "a number that is not the next one dropped on the next one's cloud", 1,
                    touches->DragAsync(wrong->GetTransform().Position(), cloud->GetTransform().Position(), DragSeconds),
                    BackSeconds, [wrong] {
                        return wrong && glm::distance(wrong->GetTransform().Position(), wrong->RestPosition()) < 0.05f;
                    });
                // Goes back to read the board afresh, since the drag and the return have taken
                // time.
                continue;
            }
            co_await touches->DragAsync(number->GetTransform().Position(), cloud->GetTransform().Position(),
                                        DragSeconds);
            continue;
        }
        auto& reward = order->Reward();
        auto& bigCloud = reward.Cloud();
        // The tap waits until the cloud has grown to practically full size, can be touched and the
        // input is unlocked.
        if (!tappedCloud && reward.IsRunning() && bigCloud.Collider().IsActiveAndEnabled() &&
            bigCloud.GetTransform().LocalScale().x > 0.99f && !order->Input().IsLock()) {
            tappedCloud = true;
            co_await touches->TapAsync(bigCloud.GetTransform().Position());
            continue;
        }
        // Gives the game a frame to advance; without it the loop would spin on an unchanged state.
        co_await engine::NextFrame();
    }
    // The loop may also have ended because the game is gone, and then there is no event to leave.
    if (order.IsAlive()) order->LevelCompleted().Remove(listener);
}

}  // namespace games::numbers_order
