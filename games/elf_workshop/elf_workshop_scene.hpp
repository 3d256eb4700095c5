#pragma once
// The elf workshop game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds and captions are found in the content pack.

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "games/elf_workshop/elf_workshop_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::elf_workshop {

class ElfWorkshopScene final {
public:
    static constexpr const char* SceneKey = "elf_workshop";

    // Adds the game's objects to a scene the template built (and the tutorial overlay, when the
    // template has none), gives the game the template's parts and constructs it.
    static ElfWorkshopGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: effects are the "ElfWorkshop_" sounds of their names, the
    // greeting is the voice line of its own name.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // The name of the pack's sound or voice line that says the key; empty when it has none.
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::elf_workshop
