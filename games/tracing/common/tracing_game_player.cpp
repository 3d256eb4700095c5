#include "games/tracing/common/tracing_game_player.hpp"

#include "engine/tasks/waits.hpp"
#include "games/tracing/common/tracing_finger.hpp"

namespace games::tracing {

engine::Task<> TracingGamePlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<TracingGame> tracing(&dynamic_cast<TracingGame&>(game.Get()));
    auto won = std::make_shared<bool>(false);
    auto listener = tracing->LevelCompleted().Add([won] { *won = true; });
    while (tracing.IsAlive() && !*won) {
        // Between strokes and shapes the guide travels; after the last the level ends on its own time.
        if (tracing->IsTracing())
            co_await TracingFinger::TraceStrokeAsync(touches, engine::Handle<ShapeSystemBase>(&tracing->TracedShapes()),
                                                     [tracing] { return tracing.IsAlive(); });
        co_await engine::NextFrame();
    }
    if (tracing.IsAlive()) tracing->LevelCompleted().Remove(listener);
}

}  // namespace games::tracing
