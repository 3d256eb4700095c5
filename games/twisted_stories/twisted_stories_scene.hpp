#pragma once
// The rotating picture's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/twisted_stories/twisted_stories_game.hpp"

namespace games::twisted_stories {

class TwistedStoriesScene final {
public:
    static constexpr const char* SceneKey = "twisted_stories";

    // Adds the game's objects to a scene the template built, gives the game the template's parts
    // and constructs it.
    static TwistedStoriesGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // The clips of the game's keys: effects are the "TwistedStories_" sounds of their names, voice
    // lines their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
};

}  // namespace games::twisted_stories
