#pragma once
// The fill-the-gaps scene: its authored objects from content over what the game-scene template
// built, and the way its sounds and the objects' names are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/fill_the_gaps/fill_the_gaps_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

#include <string>

namespace games::fill_the_gaps {

class FillTheGapsScene final {
public:
    static constexpr const char* SceneKey = "fill_the_gaps";

    // Adds the game's objects to a scene the template built (and the tutorial overlay, when the
    // template has none), gives the game the template's parts and constructs it.
    static FillTheGapsGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clip of a key: the game's effects are the "FillTheGaps_" sounds of their names, its voice
    // lines their own names, and an object says its word of the vocabulary ("Word_sea_star" for
    // SeaStar).
    static std::string ClipName(engine::EnumKey key, bool localized);
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
};

}  // namespace games::fill_the_gaps
