#pragma once
// The short stories' scene: the slide templates and the progress bar from content over the
// game-scene template, the voice lines' word times from the pack, and the stories' sounds.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/short_stories/short_stories_game.hpp"

namespace games::short_stories {

class ShortStoriesScene final {
public:
    static constexpr const char* SceneKey = "short_stories";

    static ShortStoriesGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "ShortStories_" sounds of their names; the voice lines are their
    // own names, in the game's language ("Story_press_the_button" for the hand hint's).
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::short_stories
