/*
 * Ties the digit game to the building blocks shared by the tracing games: both functions forward
 * their arguments, and Build adds the scene key.
 */
#include "games/tracing/trace_numbers/trace_numbers_scene.hpp"

#include "games/tracing/common/tracing_scene.hpp"

namespace games::tracing {

GamePackClips::Source TraceNumbersScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return TracingClipSource(std::move(pack));
}

TraceNumbersGame& TraceNumbersScene::Build(engine::Scene& scene, const GameScene& parts) {
    return BuildTracingScene<TraceNumbersGame>(scene, parts, SceneKey);
}

}  // namespace games::tracing
