/*
 * Assembles the game's scene over the shared template parts and names its sounds: ClipSource
 * passes ClipName to the pack reader, and Build sets that source on the content before it
 * constructs the game.
 */
#include "games/learning_numbers/learning_numbers_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::learning_numbers {

std::string LearningNumbersScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    // A localized key of this enum falls through to its bare name at the end.
    if (key.Is<LearningNumbersAudioEnum>() && !localized) return fmt::format("LearningNumbers_{}", key.Name());
    // Built from the value, not the name: the key with value 7 gives Word_number_7, localized or
    // not.
    if (key.Is<NumbersAudioEnum>()) return fmt::format("Word_number_{}", key.Value());
    return key.Name();
}

GamePackClips::Source LearningNumbersScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

LearningNumbersGame& LearningNumbersScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // A copy, because the template's parts are const and a fader may be added to them.
    GameScene parts = templateParts;
    // The tutorial dims the screen with the effects module's overlay.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource, false);
    return content.Construct(content.Find<LearningNumbersGame>());
}

}  // namespace games::learning_numbers
