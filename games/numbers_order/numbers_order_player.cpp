#include "games/numbers_order/numbers_order_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

namespace games::numbers_order {

namespace {
constexpr float DragSeconds = 0.4f;
}

engine::Task<> NumbersOrderPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<NumbersOrderGame> order(&dynamic_cast<NumbersOrderGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = order->LevelCompleted().Add([won] { *won = true; });
    bool tappedCloud = false;
    while (order.IsAlive() && !*won) {
        auto& board = order->Board();
        auto* number = board.TakesNumbers() ? board.TryToGetCorrectNumberBehaviour() : nullptr;
        auto* cloud = board.TakesNumbers() ? board.TryToGetCorrectCloudBehaviour() : nullptr;
        if (number && cloud && number->IsInteractable() && !board.Placer().DraggedNumber()) {
            co_await touches->DragAsync(number->GetTransform().Position(), cloud->GetTransform().Position(),
                                        DragSeconds);
            continue;
        }
        auto& reward = order->Reward();
        auto& bigCloud = reward.Cloud();
        if (!tappedCloud && reward.IsRunning() && bigCloud.Collider().IsActiveAndEnabled() &&
            bigCloud.GetTransform().LocalScale().x > 0.99f && !order->Input().IsLock()) {
            tappedCloud = true;
            co_await touches->TapAsync(bigCloud.GetTransform().Position());
            continue;
        }
        co_await engine::NextFrame();
    }
    if (order.IsAlive()) order->LevelCompleted().Remove(listener);
}

}  // namespace games::numbers_order
