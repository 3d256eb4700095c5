#pragma once
// The flying letters game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/flying_letters/flying_letters_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::flying_letters {

class FlyingLettersScene final {
public:
    static constexpr const char* SceneKey = "flying_letters";

    static RoruduRireGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "FlyingLetters_" sounds of their names; voice lines are the lines
    // of their own names, the words the vocabulary's, and the letters their names and sounds.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::flying_letters
