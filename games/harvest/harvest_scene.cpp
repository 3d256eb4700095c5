/*
 * Turns sound keys into content-pack clip names and assembles the harvest scene. Build binds the
 * content to a completed copy of the template's parts, sets up audio and canvases, and constructs
 * the controller last. The audio setup is handed ClipSource, which finds clips by the names
 * ClipName gives.
 */
#include "games/harvest/harvest_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::harvest {

namespace {

constexpr std::string_view EffectPrefix = "Harvest_";
constexpr std::string_view CropPrefix = "Harvest_word_";

}  // namespace

std::string HarvestScene::ClipName(engine::EnumKey key, bool) {
    if (!key.IsSet()) return {};
    if (key.Is<HarvestAudioEnum>()) return fmt::format("{}{}", EffectPrefix, key.Name());
    if (key.Is<FruitAndVegetableAudioEnum>()) {
        // Zero gives an empty name, as an unset key does, rather than the prefix joined to that
        // member's name.
        if (key.Value() == 0) return {};
        return fmt::format("{}{}", CropPrefix, key.Name());
    }
    return key.Name();
}

GamePackClips::Source HarvestScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

HarvestGameController& HarvestScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // A fader the template already supplied is kept; a new one is added before the content is set
    // up over these parts.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own tap on each crop it takes.
    content.Audio(&ClipSource, false);
    content.PutCanvasesBeforeGameCamera();
    return content.Construct(content.Find<HarvestGameController>());
}

}  // namespace games::harvest
