#pragma once
// The farm adventures game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/farm_adventures/farm_adventures_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::farm_adventures {

class FarmAdventuresScene final {
public:
    static constexpr const char* SceneKey = "farm_adventures";

    static FarmAdventuresGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "FarmAdventures_" sounds of their names, voice lines their own
    // names, and the colours' names the vocabulary's words.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::farm_adventures
