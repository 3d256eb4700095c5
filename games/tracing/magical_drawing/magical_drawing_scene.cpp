/*
 * Builds the scene by finding the authored game object, giving it audio and stroke glyphs, and
 * constructing it last, when both are in place.
 */
#include "games/tracing/magical_drawing/magical_drawing_scene.hpp"

#include "games/framework/scene/game_scene_content.hpp"

namespace games::tracing {

GamePackClips::Source MagicalDrawingScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &MagicalDrawingGame::ClipName);
}

MagicalDrawingGame& MagicalDrawingScene::Build(engine::Scene& scene, const GameScene& parts) {
    GameSceneContent content(scene, parts, SceneKey);
    auto& game = content.Find<MagicalDrawingGame>();
    std::shared_ptr<const StrokeGlyphs> glyphs;
    // Without a pack the glyphs stay null, and the game is handed that null.
    if (auto pack = content.Pack()) glyphs = StrokeGlyphs::Load(*pack);
    content.Audio(&ClipSource, false);
    game.SetGlyphs(std::move(glyphs));
    return content.Construct(game);
}

}  // namespace games::tracing
