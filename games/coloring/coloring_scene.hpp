#pragma once
// The colouring game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds and voice lines are found in the content pack.

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "games/coloring/coloring_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::coloring {

class ColoringScene final {
public:
    static constexpr const char* SceneKey = "coloring";

    // Adds the game's objects to a scene the template built (and the tutorial overlay, when the
    // template has none), gives the game the template's parts and constructs it.
    static ColoringGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: effects are the "Coloring_" sounds of their names, voice
    // lines their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    // Reads the same clips ahead, on the pack's threads.
    static GamePackClips::Ahead ClipsAhead(engine::Ref<engine::ContentPack> pack);
    // The name of the pack's sound or voice line that says the key; empty when it has none.
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::coloring
