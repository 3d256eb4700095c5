/*
 * Wins one level of the word game by sending it finger strokes one after another, until the game
 * reports completion or is gone.
 */
#include "games/tracing/trace_word/trace_word_player.hpp"

#include "engine/tasks/waits.hpp"
#include "games/tracing/common/tracing_finger.hpp"

namespace games::tracing {

engine::Task<> TraceWordPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<TraceWordGame> word(&dynamic_cast<TraceWordGame&>(game.Get()));
    // Shared with the listener, so the flag stays valid even if the task is dropped while the
    // listener is still attached.
    auto won = std::make_shared<bool>(false);
    auto listener = word->LevelCompleted().Add([won] { *won = true; });
    while (word.IsAlive() && !*won) {
        // With nothing to trace the loop must still yield a frame, or it would spin without
        // letting the game move on.
        if (!word->IsTracing()) {
            co_await engine::NextFrame();
            continue;
        }
        co_await TracingFinger::TraceStrokeAsync(touches, engine::Handle<ShapeSystemBase>(&word->ShapeSystem()),
                                                 [word] { return word.IsAlive(); });
        co_await engine::NextFrame();
    }
    if (word.IsAlive()) word->LevelCompleted().Remove(listener);
}

}  // namespace games::tracing
