#include "games/tracing/common/tracing_game_player.hpp"

#include "engine/tasks/waits.hpp"
#include "games/elements/paths/linear_paths.hpp"

#include <cmath>

namespace games::tracing {
namespace {

constexpr float Step = 0.06f;  // world units a frame
constexpr float Sway = 0.06f;  // across the stroke
constexpr int MaxGrabs = 3;

}  // namespace

engine::Task<> TracingGamePlayer::TraceStrokeAsync(engine::Ref<GameTouches> touches, engine::Handle<TracingGame> game) {
    auto& system = game->TracedShapes();
    auto* path = system.CurrentPath();
    engine::Handle<PointerBehaviour> pointer(system.PlayerPointer());
    if (!path || !pointer) co_return;
    const auto* shape = system.CurrentShape();
    int stroke = system.CurrentPathIndex();
    auto same = [&] { return game.IsAlive() && system.CurrentShape() == shape && system.CurrentPathIndex() == stroke; };
    if (dynamic_cast<paths::SingleTapPath*>(path)) {
        co_await touches->TapAsync(pointer->GetTransform().Position());
        co_return;
    }
    auto samples = path->PathPoints;
    glm::vec3 last(0);
    for (int grab = 0; grab < MaxGrabs && same() && pointer; ++grab) {
        size_t index =
            std::min(static_cast<size_t>(path->CurrentDistance * paths::Path::PathDistanceSamples), samples.size() - 1);
        last = pointer->GetTransform().Position();
        co_await touches->PressAsync(last);
        float wave = 0;
        for (size_t i = index; i < samples.size() && same() && game->Touches()->IsHolding();) {
            // Onward by about a step along the samples, swaying across the stroke.
            glm::vec2 from = samples[i];
            size_t next = i;
            while (next + 1 < samples.size() && glm::distance(samples[next], from) < Step) ++next;
            if (next == i) break;
            glm::vec2 direction = glm::normalize(samples[next] - from);
            wave += 0.7f;
            glm::vec2 at = samples[next] + glm::vec2(-direction.y, direction.x) * Sway * std::sin(wave);
            last = {at, 0};
            co_await touches->MoveAsync(last);
            i = next;
        }
        // Past the end, as a finger runs on.
        if (same() && game->Touches()->IsHolding()) {
            last = {path->EndPoint(), 0};
            co_await touches->MoveAsync(last);
        }
        // A child who left the game lifts no finger in it.
        if (!game.IsAlive()) co_return;
        co_await touches->ReleaseAsync(last);
        co_await engine::NextFrame();
    }
}

engine::Task<> TracingGamePlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<TracingGame> tracing(&dynamic_cast<TracingGame&>(game.Get()));
    auto won = std::make_shared<bool>(false);
    auto listener = tracing->LevelCompleted().Add([won] { *won = true; });
    while (tracing.IsAlive() && !*won) {
        // Between strokes and shapes the guide travels; after the last the level ends on its own time.
        if (!tracing->IsTracing()) {
            co_await engine::NextFrame();
            continue;
        }
        co_await TraceStrokeAsync(touches, tracing);
        co_await engine::NextFrame();
    }
    if (tracing.IsAlive()) tracing->LevelCompleted().Remove(listener);
}

}  // namespace games::tracing
