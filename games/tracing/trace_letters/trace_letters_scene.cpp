#include "games/tracing/trace_letters/trace_letters_scene.hpp"

#include "games/tracing/common/tracing_scene.hpp"

namespace games::tracing {

GamePackClips::Source TraceLettersScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return TracingClipSource(std::move(pack));
}

TraceLettersGame& TraceLettersScene::Build(engine::Scene& scene, const GameScene& parts) {
    return BuildTracingScene<TraceLettersGame>(scene, parts, SceneKey);
}

TraceLettersGame& TraceLettersScene::BuildWithSmallCase(engine::Scene& scene, const GameScene& parts) {
    return BuildTracingScene<TraceLettersGame>(scene, parts, WithSmallCaseSceneKey);
}

}  // namespace games::tracing
