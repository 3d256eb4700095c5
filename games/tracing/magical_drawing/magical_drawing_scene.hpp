#pragma once
// The magical drawing game's scene: its authored objects from content over what the game-scene
// template built, the shapes of the pack's stroke file, and the way its sounds are found.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/tracing/magical_drawing/magical_drawing_game.hpp"

namespace games::tracing {

class MagicalDrawingScene final {
public:
    static constexpr const char* SceneKey = "magical_drawing";

    static MagicalDrawingGame& Build(engine::Scene& scene, const GameScene& templateParts);
    // The clips of MagicalDrawingGame::ClipName.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
};

}  // namespace games::tracing
