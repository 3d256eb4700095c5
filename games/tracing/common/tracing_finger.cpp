#include "games/tracing/common/tracing_finger.hpp"

#include "engine/tasks/waits.hpp"
#include "games/elements/paths/linear_paths.hpp"

#include <cmath>

namespace games::tracing {

engine::Task<> TracingFinger::TraceStrokeAsync(engine::Ref<GameTouches> touches, engine::Handle<ShapeSystemBase> system,
                                               std::function<bool()> alive, float scale) {
    if (!system) co_return;
    auto* path = system->CurrentPath();
    engine::Handle<PointerBehaviour> pointer(system->PlayerPointer());
    if (!path || !pointer) co_return;
    const auto* shape = system->CurrentShape();
    int stroke = system->CurrentPathIndex();
    auto same = [&] {
        return alive() && system && system->CurrentShape() == shape && system->CurrentPathIndex() == stroke;
    };
    auto holding = [&] { return system && system->TouchController() && system->TouchController()->IsHolding(); };
    if (dynamic_cast<paths::SingleTapPath*>(path)) {
        co_await touches->TapAsync(pointer->GetTransform().Position());
        co_return;
    }
    auto samples = path->PathPoints;
    if (samples.empty()) co_return;
    float step = Step * scale;
    float sway = Sway * scale;
    glm::vec3 last(0);
    for (int grab = 0; grab < MaxGrabs && same() && pointer; ++grab) {
        auto index =
            std::min(static_cast<size_t>(path->CurrentDistance * paths::Path::PathDistanceSamples), samples.size() - 1);
        last = pointer->GetTransform().Position();
        co_await touches->PressAsync(last);
        // A finger that lands rolls a little on the guide before it slides: the game takes that
        // first move as the start of the drag, and the guide follows from the next. Sliding off at
        // once would leave a small guide (a long name's letters at 4:3) before it could follow.
        glm::vec2 ahead = samples[std::min(index + 1, samples.size() - 1)] - glm::vec2(last);
        if (glm::length(ahead) > 0) {
            last += glm::vec3(glm::normalize(ahead) * step * Settle, 0);
            co_await touches->MoveAsync(last);
        }
        float wave = 0;
        for (size_t i = index; i < samples.size() && same() && holding();) {
            glm::vec2 from = samples[i];
            size_t next = i;
            while (next + 1 < samples.size() && glm::distance(samples[next], from) < step) ++next;
            if (next == i) break;
            glm::vec2 direction = glm::normalize(samples[next] - from);
            wave += 0.7f;
            glm::vec2 at = samples[next] + glm::vec2(-direction.y, direction.x) * sway * std::sin(wave);
            last = {at, 0};
            co_await touches->MoveAsync(last);
            i = next;
        }
        if (same() && holding()) {
            last = {path->EndPoint(), 0};
            co_await touches->MoveAsync(last);
        }
        if (!alive()) co_return;
        co_await touches->ReleaseAsync(last);
        co_await engine::NextFrame();
    }
}

engine::Task<> TracingFinger::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::function<ShapeSystemBase*()> waitingStroke) {
    auto won = std::make_shared<bool>(false);
    auto listener = game->LevelCompleted().Add([won] { *won = true; });
    while (game.IsAlive() && !*won) {
        if (auto* system = waitingStroke())
            co_await TraceStrokeAsync(touches, engine::Handle<ShapeSystemBase>(system),
                                      [game] { return game.IsAlive(); });
        co_await engine::NextFrame();
    }
    if (game.IsAlive()) game->LevelCompleted().Remove(listener);
}

}  // namespace games::tracing
