/*
 * Assembles the colouring scene from the template's parts and the pack's content, and maps audio
 * keys to clip names. Both clip sources share ClipName, so reading ahead and playing look for the
 * same names.
 */
#include "games/coloring/coloring_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::coloring {

std::string ColoringScene::ClipName(engine::EnumKey key, bool localized) {
    // Unset keys, keys of another enum and the zero member all give an empty name.
    if (!key.IsSet() || !key.Is<ColoringAudioEnum>() || key.Value() == 0) return {};
    if (localized) return key.Name();
    return fmt::format("Coloring_{}", key.Name());
}

GamePackClips::Source ColoringScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

GamePackClips::Ahead ColoringScene::ClipsAhead(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::AheadFromPack(std::move(pack), &ClipName);
}

ColoringGame& ColoringScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // Works on a copy, because adding the fader fills in the parts; it must happen before the
    // content takes them.
    GameScene parts = templateParts;
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own taps on its buttons.
    content.Audio(&ClipSource, false, &ClipsAhead);
    content.PutCanvasesBeforeGameCamera();
    auto& game = content.Find<ColoringGame>();
    // The game gets its pack before Construct runs.
    game.SetPack(content.Pack());
    return content.Construct(game);
}

}  // namespace games::coloring
