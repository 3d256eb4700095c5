#include "games/candy_counting/candy_counting_player.hpp"

#include "engine/tasks/waits.hpp"

namespace games::candy_counting {

engine::Task<> CandyCountingPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<CandyCountingGame> candy(&dynamic_cast<CandyCountingGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = candy->LevelCompleted().Add([won] { *won = true; });
    bool tapped = false;
    while (candy.IsAlive() && !*won && (candy->IsLevelStarted() || !tapped)) {
        auto holder = candy->Generator().GuessedHolder();
        if (tapped || !candy->IsChoosing() || !holder.IsAlive() || !holder->Collider().Enabled()) {
            co_await engine::NextFrame();
            continue;
        }
        co_await touches->TapAsync(holder->GetTransform().Position());
        tapped = !candy->IsChoosing();
    }
    if (candy.IsAlive()) candy->LevelCompleted().Remove(listener);
}

}  // namespace games::candy_counting
