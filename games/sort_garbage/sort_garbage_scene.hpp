#pragma once
// The garbage sorting game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/sort_garbage/sort_garbage_game.hpp"

namespace games::sort_garbage {

class SortGarbageScene final {
public:
    static constexpr const char* SceneKey = "sort_garbage";

    static SortGarbageGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "SortGarbage_" sounds of their names, voice lines their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::sort_garbage
