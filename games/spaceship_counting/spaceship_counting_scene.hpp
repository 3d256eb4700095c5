#pragma once
// The spaceship counting game's scene: its authored objects from content over what the game-scene
// template built, and the way its sounds are found in the content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/spaceship_counting/spaceship_counting_game.hpp"

namespace games::spaceship_counting {

class SpaceshipCountingScene final {
public:
    static constexpr const char* SceneKey = "spaceship_counting";

    static SpaceshipCountingGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects are the "SpaceshipCounting_" sounds of their names, voice lines their own names (the
    // space numbers' line for its start of a later level), and the numbers the vocabulary's.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::spaceship_counting
