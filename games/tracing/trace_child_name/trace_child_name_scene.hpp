#pragma once
// The name tracing game's scene: its authored objects from content over the game-scene template,
// the glyphs of the pack's stroke file, and the way its sounds are found.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/tracing/trace_child_name/trace_child_name_game.hpp"

namespace games::tracing {

class TraceChildNameScene final {
public:
    static constexpr const char* SceneKey = "trace_child_name";

    static TraceChildNameGame& Build(engine::Scene& scene, const GameScene& templateParts);
    // Effects are the "TraceChildName_" and "TraceSymbols_" sounds of their names; voice lines their
    // own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::tracing
