#pragma once
// The word tracing game's scene: its authored objects from content over the game-scene template,
// the glyphs of the pack's stroke file, the sentences' texts and word times, and its sounds.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/tracing/trace_word/trace_word_game.hpp"

namespace games::tracing {

class TraceWordScene final {
public:
    static constexpr const char* SceneKey = "trace_word";

    static TraceWordGame& Build(engine::Scene& scene, const GameScene& templateParts);
    // The clips of TracingGame::ClipName.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // The word times of a voice line of the pack, as a timings document; none when the pack lacks it.
    static std::optional<std::string> Timings(const engine::ContentPack& pack, const std::string& voice,
                                              services::localization::Language language);
};

}  // namespace games::tracing
