#pragma once
// The letter tracing game's scene: its authored objects from content over what the game-scene
// template built, the glyphs of the pack's stroke file, and the way its sounds are found.

#include "engine/content/content_pack.hpp"
#include "games/framework/game_pack_clips.hpp"
#include "games/framework/game_scene_template.hpp"
#include "games/tracing/trace_letters/trace_letters_game.hpp"

namespace games::tracing {

class TraceLettersScene final {
public:
    static constexpr const char* SceneKey = "trace_letters";

    static TraceLettersGame& Build(engine::Scene& scene, const GameScene& templateParts);
    // Effects are the "TraceSymbols_" sounds of their names; voice lines their own names; the
    // letters' names the vocabulary's "Letter_x_name" lines.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::tracing
