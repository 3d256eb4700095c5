/*
 * Plays a call automatically by tapping its fun features while the conversation runs on without
 * answers from here. Each pass of the loop makes at most one kind of move: a button, the butterfly
 * or a bubble, each once per call. With a record it also presses the bubbles button a second time
 * as a wrong move. It ends when the level is completed or no longer started, or the game is gone.
 */
#include "games/talking_buddy/talking_buddy_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace games::talking_buddy {

namespace {

// Gives 0 as well when the part has no bubbles object.
int FallingBubbles(const TalkingGamePart& part) {
    if (!part.Bubbles()) return 0;
    auto bubbles = part.Bubbles()->Bubbles();
    return static_cast<int>(std::ranges::count_if(bubbles, [](BubbleFunItem* bubble) { return bubble->IsFalling(); }));
}

}  // namespace

engine::Task<> TalkingBuddyPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> TalkingBuddyPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                               engine::Handle<Game> game,
                                                               std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> TalkingBuddyPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                             std::shared_ptr<WrongMoves> record) {
    // A game of another type makes the reference cast throw std::bad_cast.
    engine::Handle<TalkingBuddyGame> buddy(&dynamic_cast<TalkingBuddyGame&>(game.Get()));
    // Without a record the extra press counts as already made, so it is skipped.
    bool pressedAgain = !record;
    // The next call may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The flag is captured by shared pointer, so the listener can still set it after this
    // coroutine's frame is gone.
    auto listener = buddy->LevelCompleted().Add([won] { *won = true; });
    bool hat = false, butterfly = false, bubbles = false, butterflyTapped = false, bubbleTapped = false;
    auto running = [&] { return buddy.IsAlive() && buddy->IsLevelStarted() && !*won; };
    while (running()) {
        auto& part = buddy->Part();
        if (!part.IsCallRunning() || part.IsHangingUp()) {
            co_await engine::NextFrame();
            continue;
        }
        // Only claims the press; the caller does the tapping. A button that is not interactable
        // stays unclaimed and is tried again on a later pass.
        auto press = [&](bool& done, engine::Button& button) {
            if (done || !button.IsInteractable()) return false;
            done = true;
            return true;
        };
        if (press(hat, part.HatButton())) {
            co_await touches->TapScreenAsync(GameTouches::ScreenCentreOf(part.HatButton(), touches->ScreenSize()));
        } else if (press(butterfly, part.ButterflyButton())) {
            co_await touches->TapScreenAsync(
                GameTouches::ScreenCentreOf(part.ButterflyButton(), touches->ScreenSize()));
        } else if (press(bubbles, part.BubblesButton())) {
            // Kept so that the second tap lands on the same point as the first.
            const glm::vec2 button = GameTouches::ScreenCentreOf(part.BubblesButton(), touches->ScreenSize());
            co_await touches->TapScreenAsync(button);
            if (!pressedAgain && buddy.IsAlive()) {
                pressedAgain = true;
                // Counted after the first press. With 5 falling, the second press passes while the
                // count stays at 5 or less, and 6 would mean it released more. A count of 0 fails
                // the check, since it would prove nothing.
                const int falling = FallingBubbles(buddy->Part());
                co_await WrongMoves::MakeAsync(
                    record, "the bubbles button pressed again within its pause", 0, touches->TapScreenAsync(button),
                    0.5f,
                    [buddy, falling] { return buddy && falling > 0 && FallingBubbles(buddy->Part()) <= falling; });
            }
        } else if (auto* fly = part.Butterfly(); !butterflyTapped && fly && fly->OnScene() && !fly->IsFlying()) {
            butterflyTapped = true;
            co_await touches->TapAsync(fly->GetTransform().Position());
        } else if (!bubbleTapped && part.Bubbles()) {
            BubbleFunItem* target = nullptr;
            // There is no break, so the last match in the list wins: falling bubbles at heights 3,
            // 1.2 and 0.4 give the third. With no match the flag stays unset and a later pass
            // looks again.
            for (auto* bubble : part.Bubbles()->Bubbles())
                if (bubble->IsFalling() && bubble->GetTransform().Position().y < 1.5f) target = bubble;
            if (target) {
                bubbleTapped = true;
                co_await touches->TapAsync(target->GetTransform().Position());
            }
        }
        co_await engine::Frames(3);
    }
    // The game may have been destroyed during an await, so the listener is removed only if it is
    // still alive.
    if (buddy.IsAlive()) buddy->LevelCompleted().Remove(listener);
}

}  // namespace games::talking_buddy
