#pragma once
// The catch-it game's scene: its authored objects from content over what the game-scene template
// built, and the way its sounds and texts are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/catch_it/catch_it_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::catch_it {

class CatchItScene final {
public:
    static constexpr const char* SceneKey = "catch_it";

    static CatchItGameController& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects are the "CatchIt_" sounds of their names, the hint lines their own names in the
    // game's language, and the colours' names the vocabulary's words ("Word_red" for Red).
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::catch_it
