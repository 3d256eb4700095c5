/*
 * Plays one level through by touch: it lets frames pass while nothing can be traced, traces one
 * stroke whenever something can, and ends once the level is completed or the game is gone.
 */
#include "games/tracing/trace_child_name/trace_child_name_player.hpp"

#include "engine/tasks/waits.hpp"
#include "games/tracing/common/tracing_finger.hpp"

namespace games::tracing {

engine::Task<> TraceChildNamePlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<TraceChildNameGame> name(&dynamic_cast<TraceChildNameGame&>(game.Get()));
    // Shared with the listener, so the flag outlives this coroutine if the listener is called
    // later.
    auto won = std::make_shared<bool>(false);
    auto listener = name->LevelCompleted().Add([won] { *won = true; });
    while (name.IsAlive() && !*won) {
        if (!name->IsTracing()) {
            co_await engine::NextFrame();
            continue;
        }
        co_await TracingFinger::TraceStrokeAsync(touches, engine::Handle<ShapeSystemBase>(&name->ShapeSystem()),
                                                 [name] { return name.IsAlive(); });
        co_await engine::NextFrame();
    }
    if (name.IsAlive()) name->LevelCompleted().Remove(listener);
}

}  // namespace games::tracing
