#pragma once
// The underwater pairs game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/underwater_treasures/underwater_treasures_game.hpp"

namespace games::underwater_treasures {

class UnderwaterTreasuresScene final {
public:
    static constexpr const char* SceneKey = "underwater_treasures";

    // Adds the game's objects to a scene the template built, gives the game the template's parts
    // and constructs it.
    static UnderwaterTreasuresGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: effects are the "UnderwaterTreasures_" sounds of their names,
    // voice lines their own names; the shapes' names are the vocabulary's lines ("Word_circle").
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // The name of the pack's sound or voice line that says the key; empty when it has none.
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::underwater_treasures
