/*
 * Finds the authored game component, gives the scene its sound source and then constructs the
 * game, which Build returns.
 */
#include "games/candy_counting/candy_counting_scene.hpp"

#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::candy_counting {

std::string CandyCountingScene::ClipName(engine::EnumKey key, bool localized) {
    // An unset key gives an empty name. The remaining tests run from special to general: a number
    // key of value 7 becomes "Word_number_7", and a localized line falls through to its plain
    // name.
    if (!key.IsSet()) return {};
    if (key.Is<CandyCountingAudioEnum>() && !localized) return fmt::format("CandyCounting_{}", key.Name());
    if (key.Is<NumbersAudioEnum>()) return fmt::format("Word_number_{}", key.Value());
    return key.Name();
}

GamePackClips::Source CandyCountingScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

CandyCountingGame& CandyCountingScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameSceneContent content(scene, templateParts, SceneKey);
    content.Audio(&ClipSource, false);
    return content.Construct(content.Find<CandyCountingGame>());
}

}  // namespace games::candy_counting
