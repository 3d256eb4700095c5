/*
 * Lays the game's content over the template's parts and constructs the game found there; audio
 * keys become pack clip names through ClipName, which ClipSource passes to the pack lookup.
 */
#include "games/halloween_creativity/halloween_creativity_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::halloween_creativity {

std::string HalloweenCreativityScene::ClipName(engine::EnumKey key, bool localized) {
    // An unset key, one of another enum or the zero value stops here, before any prefix is added.
    if (!key.IsSet() || !key.Is<HalloweenCreativityAudioEnum>() || key.Value() == 0) return {};
    if (localized) return key.Name();
    return fmt::format("HalloweenCreativity_{}", key.Name());
}

GamePackClips::Source HalloweenCreativityScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

HalloweenCreativity& HalloweenCreativityScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // Works on a copy because the caller's parts are const; a missing fader must be added before
    // content takes the parts.
    GameScene parts = templateParts;
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own tap on a place.
    content.Audio(&ClipSource, false);
    content.PutCanvasesBeforeGameCamera();
    return content.Construct(content.Find<HalloweenCreativity>());
}

}  // namespace games::halloween_creativity
