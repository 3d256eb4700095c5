#pragma once
// The cooking game's scene: the kitchen and the table from content over what the game-scene
// template built, and the way its sounds and voice lines are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/cooking/cooking_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::cooking {

class CookingScene final {
public:
    static constexpr const char* SceneKey = "cooking";

    static CookingGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects are the "Cooking_" sounds of their names, Tibo's lines their own names and the
    // foods' names "Food_" and theirs.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::cooking
