#pragma once
// The harvest game's scene: its authored objects from content over what the game-scene template
// built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/harvest/harvest_game.hpp"

namespace games::harvest {

class HarvestScene final {
public:
    static constexpr const char* SceneKey = "harvest";

    static HarvestGameController& Build(engine::Scene& scene, const GameScene& templateParts);

    // The game's effects and voice lines are the "Harvest_" sounds and lines of their names, the
    // crops' names the "Harvest_word_" lines of theirs.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::harvest
