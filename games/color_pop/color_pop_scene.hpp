#pragma once
// The colour pop game's scene: its authored backdrop, level part and hints over what the
// game-scene template built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/color_pop/color_pop_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::color_pop {

class ColorPopScene final {
public:
    static constexpr const char* SceneKey = "color_pop";

    static ColorPopGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Music and effects are the "ColorPop_" sounds of their names; the item words are the
    // vocabulary's ("Word_cow"); letter names and sounds the letters' ("Letter_c_name",
    // "Letter_c_sound"); the other voice lines their own names, in the game's language.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::color_pop
