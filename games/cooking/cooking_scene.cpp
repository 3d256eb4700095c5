/*
 * Completes the template's scene with the cooking content and returns the game built in it, whose
 * sounds come through a source that turns enum keys into clip names.
 */
#include "games/cooking/cooking_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::cooking {

std::string CookingScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    // The order matters: a localized cooking key skips this prefix and ends at its bare name, so
    // Feed_tibo gives "Cooking_Feed_tibo" when not localized and "Feed_tibo" when localized.
    if (key.Is<CookingAudioEnum>() && !localized) return fmt::format("Cooking_{}", key.Name());
    if (key.Is<FoodAudioEnum>()) return fmt::format("Food_{}", key.Name());
    return key.Name();
}

GamePackClips::Source CookingScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

CookingGame& CookingScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // Each task sounds its own taps.
    content.Audio(&ClipSource, false);
    auto& game = content.Find<CookingGame>();
    game.SetHandHelper(parts.Hand);
    return content.Construct(game);
}

}  // namespace games::cooking
