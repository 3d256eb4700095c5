#pragma once
// The hungry frogs game's scene: its authored pond over what the game-scene template built, and
// the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/hungry_frogs/hungry_frogs_game.hpp"

namespace games::hungry_frogs {

class HungryFrogsScene final {
public:
    static constexpr const char* SceneKey = "hungry_frogs";

    static HungryFrogsGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "HungryFrogs_" sounds of their names; the card words are the
    // vocabulary's ("Word_pig"), the short letter sounds the letters' ("Letter_p_sound"), and the
    // other voice lines their own names, in the game's language.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::hungry_frogs
