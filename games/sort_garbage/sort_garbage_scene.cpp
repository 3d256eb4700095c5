/*
 * Builds the game's scene from the template's parts and the authored content, and names its
 * sounds: Build gives the content ClipSource, which looks clips up in the pack through ClipName.
 */
#include "games/sort_garbage/sort_garbage_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::sort_garbage {

std::string SortGarbageScene::ClipName(engine::EnumKey key, bool localized) {
    // The type is checked before the cast below, as another enum's value could pass for one of
    // this game's sounds.
    if (!key.IsSet() || !key.Is<SortGarbageAudioEnum>()) return {};
    if (static_cast<SortGarbageAudioEnum>(key.Value()) == SortGarbageAudioEnum::None) return {};
    if (!localized) return fmt::format("SortGarbage_{}", key.Name());
    return key.Name();
}

GamePackClips::Source SortGarbageScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

SortGarbageGame& SortGarbageScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // A copy, so a fader added here leaves the caller's parts unchanged.
    GameScene parts = templateParts;
    // The tutorial dims the belt under the effects module's overlay.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<SortGarbageGame>());
}

}  // namespace games::sort_garbage
