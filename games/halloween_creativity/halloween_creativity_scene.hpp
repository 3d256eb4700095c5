#pragma once
// The Halloween creator's scene: the ghost house, the pick panel and the character editor from
// content over what the game-scene template built, and the way its sounds are found in the pack.

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/halloween_creativity/halloween_creativity_game.hpp"

namespace games::halloween_creativity {

class HalloweenCreativityScene final {
public:
    static constexpr const char* SceneKey = "halloween_creativity";

    // Adds the game's objects to a scene the template built (and the tutorial overlay, when the
    // template has none), gives the game the template's parts and constructs it.
    static HalloweenCreativity& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: effects and music are the "HalloweenCreativity_" sounds of their
    // names, voice lines their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // The name of the pack's sound or voice line that says the key; empty when it has none.
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::halloween_creativity
