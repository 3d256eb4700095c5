/*
 * Readies the authored game found in the scene content: camera, sounds, stroke glyphs and scene
 * key are set first, and Construct comes last and returns the game. Sounds are looked up in the
 * pack by the names that ClipName makes.
 */
#include "games/tracing/trace_child_name/trace_child_name_scene.hpp"

#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::tracing {

std::string TraceChildNameScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    // An effect key Tap_7 of this enum becomes "TraceChildName_Tap_7"; asked for as localized, it
    // stays "Tap_7".
    if (!localized && key.Is<TraceChildNameAudioEnum>()) return fmt::format("TraceChildName_{}", key.Name());
    if (!localized && key.Is<TraceSymbolsAudioEnum>()) return fmt::format("TraceSymbols_{}", key.Name());
    return key.Name();
}

GamePackClips::Source TraceChildNameScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

TraceChildNameGame& TraceChildNameScene::Build(engine::Scene& scene, const GameScene& parts) {
    GameSceneContent content(scene, parts, SceneKey);
    auto& game = content.Find<TraceChildNameGame>();
    std::shared_ptr<const StrokeGlyphs> glyphs;
    // With no pack, the glyphs stay null and SetGlyphs is given that null.
    if (auto pack = content.Pack()) glyphs = StrokeGlyphs::Load(*pack);
    game.ShapeSystem()._camera = parts.Camera;
    content.Audio(&ClipSource, false);
    game.SetGlyphs(std::move(glyphs));
    game.SetSceneKey(content.Key());
    return content.Construct(game);
}

}  // namespace games::tracing
