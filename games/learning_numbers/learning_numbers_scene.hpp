#pragma once
// The space numbers game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/learning_numbers/learning_numbers_game.hpp"

namespace games::learning_numbers {

class LearningNumbersScene final {
public:
    static constexpr const char* SceneKey = "learning_numbers";

    static LearningNumbersGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects are the "LearningNumbers_" sounds of their names, voice lines their own names, and
    // the numbers the vocabulary's "Word_number_N".
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::learning_numbers
