#pragma once
// The letter tracing games' scene: its authored objects from content over what the game-scene
// template built, the glyphs of the pack's stroke file, and the way its sounds are found. Which
// letters game a scene holds, the plain one or the portal story, is the scene's own.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/tracing/trace_letters/letters_tracing_game.hpp"

namespace games::tracing {

class TraceLettersScene final {
public:
    static constexpr const char* SceneKey = "trace_letters";
    // The game of capitals and small letters, in a scene of the same play.
    static constexpr const char* WithSmallCaseSceneKey = "trace_letters_small";

    static LettersTracingGame& Build(engine::Scene& scene, const GameScene& templateParts);
    static LettersTracingGame& BuildWithSmallCase(engine::Scene& scene, const GameScene& templateParts);
    // The clips of TracingGame::ClipName: the letters' names are the vocabulary's lines of their names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);

private:
    static LettersTracingGame& BuildScene(engine::Scene& scene, const GameScene& parts, const char* key);
};

}  // namespace games::tracing
