#include "games/tracing/magical_drawing/magical_drawing_player.hpp"

#include "engine/tasks/waits.hpp"
#include "games/tracing/common/tracing_finger.hpp"

namespace games::tracing {

engine::Task<> MagicalDrawingPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<MagicalDrawingGame> drawing(&dynamic_cast<MagicalDrawingGame&>(game.Get()));
    auto won = std::make_shared<bool>(false);
    auto listener = drawing->LevelCompleted().Add([won] { *won = true; });
    while (drawing.IsAlive() && !*won) {
        if (drawing->IsTracing())
            co_await TracingFinger::TraceStrokeAsync(touches, engine::Handle<ShapeSystemBase>(&drawing->ShapeSystem()),
                                                     [drawing] { return drawing.IsAlive(); });
        co_await engine::NextFrame();
    }
    if (drawing.IsAlive()) drawing->LevelCompleted().Remove(listener);
}

}  // namespace games::tracing
