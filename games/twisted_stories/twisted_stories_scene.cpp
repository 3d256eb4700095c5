/*
 * Builds the game from authored scene content and names its sound clips, handing ClipSource to the
 * content before the game is constructed.
 */
#include "games/twisted_stories/twisted_stories_scene.hpp"

#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::twisted_stories {

namespace {

constexpr std::string_view EffectPrefix = "TwistedStories_";

}  // namespace

GamePackClips::Source TwistedStoriesScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), [](engine::EnumKey key, bool localized) -> std::string {
        // Keys of other enums get an empty name. As an effect Win_16 becomes
        // TwistedStories_Win_16; a localized key keeps its bare name.
        if (!key.IsSet() || !key.Is<TwistedStoriesAudioEnum>()) return {};
        return localized ? key.Name() : fmt::format("{}{}", EffectPrefix, key.Name());
    });
}

TwistedStoriesGame& TwistedStoriesScene::Build(engine::Scene& scene, const GameScene& parts) {
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<TwistedStoriesGame>());
}

}  // namespace games::twisted_stories
