#pragma once
// The reading train's scene: its authored objects from content over what the game-scene template
// built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/reading_train/reading_train_game.hpp"

namespace games::reading_train {

class ReadingTrainScene final {
public:
    static constexpr const char* SceneKey = "reading_train";

    // Adds the game's objects to a scene the template built, gives the game the template's parts
    // and constructs it.
    static ReadingTrainGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "ReadingTrain_" sounds of their names; voice lines, words, endings
    // and sentences are the lines of their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::reading_train
