#pragma once
// The smashing letters game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/smashing_letters/smashing_letters_game.hpp"

namespace games::smashing_letters {

class SmashingLettersScene final {
public:
    static constexpr const char* SceneKey = "smashing_letters";

    // Adds the game's objects to a scene the template built, gives the game the template's parts
    // and constructs it.
    static SmashingLettersGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects are the "SmashingLetters_" sounds of their names; voice lines and the letters' names
    // are the lines of their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::smashing_letters
