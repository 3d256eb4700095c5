#pragma once
// The colour fish game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "games/color_fish/color_fish_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::color_fish {

class ColorFishScene final {
public:
    static constexpr const char* SceneKey = "color_fish";

    static ColorFishGameController& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects are the "ColorFish_" sounds of their names, voice lines their own names; the colours'
    // names are the vocabulary's lines ("Word_blue", "Word_purple" for violet).
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // The name of the pack's sound or voice line that says the key; empty when it has none.
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::color_fish
