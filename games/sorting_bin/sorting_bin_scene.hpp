#pragma once
// The sorting bins game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/sorting_bin/sorting_bin_game.hpp"

namespace games::sorting_bin {

class SortingBinScene final {
public:
    static constexpr const char* SceneKey = "sorting_bin";

    static SortingBinGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "SortingBin_" sounds of their names, voice lines their own names;
    // the props' sounds are the props' own.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::sorting_bin
