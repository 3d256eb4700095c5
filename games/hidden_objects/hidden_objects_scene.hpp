#pragma once
// The hidden objects game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds and captions are found in the content pack.

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/hidden_objects/hidden_objects_game.hpp"

namespace games::hidden_objects {

class HiddenObjectsScene final {
public:
    static constexpr const char* SceneKey = "hidden_objects";

    // Adds the game's objects to a scene the template built (and the tutorial overlay, when the
    // template has none), gives the game the template's parts and constructs it.
    static HiddenObjectsGameController& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: effects are the "HiddenObjects_" sounds of their names, voice
    // lines their own names; the items' names are vocabulary lines: the numbers "Word_number_N",
    // the letters "Letter_x_name" of the voice's language.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // The name of the pack's sound or voice line that says the key; empty when it has none.
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::hidden_objects
