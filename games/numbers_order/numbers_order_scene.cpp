/*
 * Names the game's audio clips and assembles the playable game object from a scene and its parts.
 */
#include "games/numbers_order/numbers_order_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::numbers_order {

// An unset key gives an empty name. A numbers order key gets its prefix only when it is not
// localized, so Tap_5 becomes NumbersOrder_Tap_5, while a spoken number is named by its value: 7
// gives Word_number_7.
std::string NumbersOrderScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<NumbersOrderAudioEnum>() && !localized) return fmt::format("NumbersOrder_{}", key.Name());
    if (key.Is<NumbersAudioEnum>()) return fmt::format("Word_number_{}", key.Value());
    return key.Name();
}

GamePackClips::Source NumbersOrderScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

NumbersOrderGame& NumbersOrderScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // Works on a copy, so a fader added below stays out of the caller's template.
    GameScene parts = templateParts;
    // The tutorial dims the board under the effects module's overlay.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<NumbersOrderGame>());
}

}  // namespace games::numbers_order
