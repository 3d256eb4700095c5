#pragma once
// The digit tracing game's scene: its authored objects from content over what the game-scene
// template built, the glyphs of the pack's stroke file, and the way its sounds are found.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/tracing/trace_numbers/trace_numbers_game.hpp"

namespace games::tracing {

class TraceNumbersScene final {
public:
    static constexpr const char* SceneKey = "trace_numbers";

    static TraceNumbersGame& Build(engine::Scene& scene, const GameScene& templateParts);
    // The clips of TracingGame::ClipName.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
};

}  // namespace games::tracing
