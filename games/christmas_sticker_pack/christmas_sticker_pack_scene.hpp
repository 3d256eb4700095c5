#pragma once
// The Christmas sticker pack's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds and captions are found in the content pack.

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::christmas_sticker_pack {

class ChristmasStickerPackScene final {
public:
    static constexpr const char* SceneKey = "christmas_sticker_pack";

    // Adds the game's objects to a scene the template built (and the tutorial overlay, when the
    // template has none), gives the game the template's parts and constructs it.
    static ChristmasStickerPackGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: effects are the "ChristmasStickerPack_" sounds of their names,
    // Tibo's lines the voice lines of their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // The name of the pack's sound or voice line that says the key; empty when it has none.
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::christmas_sticker_pack
