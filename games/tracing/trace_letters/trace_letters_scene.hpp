#pragma once
// The letter tracing games' scene: its authored objects from content over what the game-scene
// template built, the glyphs of the pack's stroke file, and the way its sounds are found.

#include "engine/content/content_pack.hpp"
#include "games/framework/game_pack_clips.hpp"
#include "games/framework/game_scene_template.hpp"
#include "games/tracing/trace_letters/trace_letters_game.hpp"

namespace games::tracing {

class TraceLettersScene final {
public:
    static constexpr const char* SceneKey = "trace_letters";
    // The game of capitals and small letters, in a scene of the same play.
    static constexpr const char* WithSmallCaseSceneKey = "trace_letters_small";

    static TraceLettersGame& Build(engine::Scene& scene, const GameScene& templateParts);
    static TraceLettersGame& BuildWithSmallCase(engine::Scene& scene, const GameScene& templateParts);
    // The clips of TracingGame::ClipName: the letters' names are the vocabulary's lines of their names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
};

}  // namespace games::tracing
