#pragma once
// A tracing game's scene: its authored objects from content over what the game-scene template
// built, the glyphs of the pack's stroke file, and its sounds found by TracingGame::ClipName.

#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_content.hpp"
#include "games/tracing/common/tracing_game.hpp"

namespace games::tracing {

inline GamePackClips::Source TracingClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &TracingGame::ClipName);
}

template <class GameT>
GameT& BuildTracingScene(engine::Scene& scene, const GameScene& parts, const char* sceneKey) {
    GameSceneContent content(scene, parts, sceneKey);
    auto& game = content.Find<GameT>();
    std::shared_ptr<const StrokeGlyphs> glyphs;
    if (auto pack = content.Pack()) glyphs = StrokeGlyphs::Load(*pack);
    content.Audio(&TracingClipSource, false);
    game.SetGlyphs(std::move(glyphs));
    game.SetSceneKey(content.Key());
    return content.Construct(game);
}

}  // namespace games::tracing
