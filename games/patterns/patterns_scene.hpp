#pragma once
// The patterns game's scene: its authored worlds over what the game-scene template built, and the
// way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/patterns/patterns_game.hpp"

namespace games::patterns {

class PatternsScene final {
public:
    static constexpr const char* SceneKey = "patterns";

    static PatternsGame& Build(engine::Scene& scene, const GameScene& templateParts);
    // Effects are the "Patterns_" sounds of their names, voice lines their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::patterns
