#pragma once
// The jigsaw's scene: its authored objects from content over what the game-scene template built,
// and the way its sounds are found in the content pack.

#include "core/audio/audio_controller.hpp"
#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/funny_puzzles/funny_puzzles_game.hpp"

namespace games::funny_puzzles {

class FunnyPuzzlesScene final {
public:
    static constexpr const char* SceneKey = "funny_puzzles";

    // Adds the game's objects to a scene the template built (and the tutorial overlay, when the
    // template has none), gives the game the template's parts and constructs it.
    static FunnyPuzzlesGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: effects are the "FunnyPuzzles_" sounds of their names, voice
    // lines their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
};

}  // namespace games::funny_puzzles
