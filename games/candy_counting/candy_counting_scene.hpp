#pragma once
// The candy counting game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/candy_counting/candy_counting_game.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"

namespace games::candy_counting {

class CandyCountingScene final {
public:
    static constexpr const char* SceneKey = "candy_counting";

    static CandyCountingGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects are the "CandyCounting_" sounds of their names, voice lines their own names, and the
    // numbers the vocabulary's "Word_number_N".
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::candy_counting
