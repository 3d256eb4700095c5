/*
 * Builds the scene of either letters game through one shared routine that differs only by scene
 * key, and passes the sound lookup on to the common tracing code. The caller gets the base type
 * whichever game the scene holds.
 */
#include "games/tracing/trace_letters/trace_letters_scene.hpp"

#include "games/tracing/common/tracing_scene.hpp"
#include "games/tracing/trace_letters/trace_letters_game_variation.hpp"

namespace games::tracing {

GamePackClips::Source TraceLettersScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return TracingClipSource(std::move(pack));
}

LettersTracingGame& TraceLettersScene::BuildScene(engine::Scene& scene, const GameScene& parts, const char* key) {
    auto& game = BuildTracingScene<LettersTracingGame>(scene, parts, key);
    // The portal story's stars set off from the middle of the world the camera shows.
    if (auto* portal = dynamic_cast<TraceLettersGameVariation*>(&game)) portal->SetCamera(parts.Camera);
    return game;
}

LettersTracingGame& TraceLettersScene::Build(engine::Scene& scene, const GameScene& parts) {
    return BuildScene(scene, parts, SceneKey);
}

LettersTracingGame& TraceLettersScene::BuildWithSmallCase(engine::Scene& scene, const GameScene& parts) {
    return BuildScene(scene, parts, WithSmallCaseSceneKey);
}

}  // namespace games::tracing
