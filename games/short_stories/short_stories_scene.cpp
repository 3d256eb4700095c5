/*
 * Finds the stories' game in the scene content, gives it a source of word times and the rule that
 * turns sound keys into clip names, then has the content construct it.
 */
#include "games/short_stories/short_stories_scene.hpp"

#include "games/framework/scene/game_scene_content.hpp"
#include "games/short_stories/short_stories_enums.hpp"

namespace games::short_stories {

std::string ShortStoriesScene::ClipName(engine::EnumKey key, bool localized) {
    // An unset key, another enum's key and None all give an empty name. Otherwise Tap_5 as an
    // effect becomes ShortStories_Tap_5, and Kite_title as a voice line stays Kite_title.
    if (!key.IsSet() || !key.Is<ShortStoriesAudioEnum>()) return {};
    const auto member = static_cast<ShortStoriesAudioEnum>(key.Value());
    if (member == ShortStoriesAudioEnum::None) return {};
    if (!localized) return "ShortStories_" + key.Name();
    // The hand hint's line is the stories' own; another game's voice already has the plain name.
    if (member == ShortStoriesAudioEnum::Press_the_button) return "Story_press_the_button";
    return key.Name();
}

GamePackClips::Source ShortStoriesScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

ShortStoriesGame& ShortStoriesScene::Build(engine::Scene& scene, const GameScene& parts) {
    GameSceneContent content(scene, parts, SceneKey);
    auto& game = content.Find<ShortStoriesGame>();
    auto pack = content.Pack();
    engine::Handle<ShortStoriesGame> handle(&game);
    // The language is asked at each call, not fixed here, and falls back to English once the game
    // is gone. Without a pack no voice has word times.
    game.SetTimings([pack, handle](const std::string& voice) -> std::optional<VoiceOverTimingData> {
        if (!pack) return std::nullopt;
        return GamePackClips::Timings(*pack, voice,
                                      handle ? handle->VoiceLanguage() : services::localization::Language::English);
    });
    content.Audio(&ClipSource, false);
    return content.Construct(game);
}

}  // namespace games::short_stories
