#include "games/talking_buddy/talking_buddy_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>
#include <stdexcept>

namespace games::talking_buddy {

engine::Task<> TalkingBuddyPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<TalkingBuddyGame> buddy(&dynamic_cast<TalkingBuddyGame&>(game.Get()));
    // The next call may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = buddy->LevelCompleted().Add([won] { *won = true; });
    bool hat = false, butterfly = false, bubbles = false, butterflyTapped = false, bubbleTapped = false;
    auto running = [&] { return buddy.IsAlive() && buddy->IsLevelStarted() && !*won; };
    while (running()) {
        auto& part = buddy->Part();
        if (!part.IsCallRunning() || part.IsHangingUp()) {
            co_await engine::NextFrame();
            continue;
        }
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
            co_await touches->TapScreenAsync(GameTouches::ScreenCentreOf(part.BubblesButton(), touches->ScreenSize()));
        } else if (auto* fly = part.Butterfly(); !butterflyTapped && fly && fly->OnScene() && !fly->IsFlying()) {
            butterflyTapped = true;
            co_await touches->TapAsync(fly->GetTransform().Position());
        } else if (!bubbleTapped && part.Bubbles()) {
            BubbleFunItem* target = nullptr;
            for (auto* bubble : part.Bubbles()->Bubbles())
                if (bubble->IsFalling() && bubble->GetTransform().Position().y < 1.5f) target = bubble;
            if (target) {
                bubbleTapped = true;
                co_await touches->TapAsync(target->GetTransform().Position());
            }
        }
        co_await engine::Frames(3);
    }
    if (buddy.IsAlive()) buddy->LevelCompleted().Remove(listener);
}

}  // namespace games::talking_buddy
