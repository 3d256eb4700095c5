/*
 * Names the clip for a sound key and builds the patterns scene, giving the content its clip source
 * before the game found in it is constructed.
 */
#include "games/patterns/patterns_scene.hpp"

#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::patterns {

std::string PatternsScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    // The effect Mistake_10 becomes "Patterns_Mistake_10"; a localized line, or a key of another
    // enum such as Win_17, keeps its plain name.
    if (key.Is<PatternsGameAudioEnum>() && !localized) return fmt::format("Patterns_{}", key.Name());
    return key.Name();
}

GamePackClips::Source PatternsScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

PatternsGame& PatternsScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameSceneContent content(scene, templateParts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<PatternsGame>());
}

}  // namespace games::patterns
