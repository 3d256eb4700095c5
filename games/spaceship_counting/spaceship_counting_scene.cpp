/*
 * Names the game's sounds and builds its scene. Build hands ClipSource to the scene content before
 * the game is constructed, and ClipSource passes ClipName on as the rule that turns an audio key
 * into a clip's name in the pack.
 */
#include "games/spaceship_counting/spaceship_counting_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::spaceship_counting {

std::string SpaceshipCountingScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<SpaceshipCountingAudioEnum>()) {
        const auto value = static_cast<SpaceshipCountingAudioEnum>(key.Value());
        if (value == SpaceshipCountingAudioEnum::None) return {};
        if (!localized) return fmt::format("SpaceshipCounting_{}", key.Name());
        // Returned with a capital L, unlike the enumerator; the other localized lines fall through
        // to the key's own name.
        if (value == SpaceshipCountingAudioEnum::learn_numbers_oh_how_many_ufos_are_there_lets_count)
            return "Learn_numbers_oh_how_many_ufos_are_there_lets_count";
    }
    // Numbers go by value whether localized or not: value 7 gives Word_number_7.
    if (key.Is<NumbersAudioEnum>()) return fmt::format("Word_number_{}", key.Value());
    return key.Name();
}

GamePackClips::Source SpaceshipCountingScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

SpaceshipCountingGame& SpaceshipCountingScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // A copy, as the template's parts are const and a missing fader is added here.
    GameScene parts = templateParts;
    // The tutorial dims the field under the effects module's overlay.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<SpaceshipCountingGame>());
}

}  // namespace games::spaceship_counting
