#pragma once
// The block puzzle party's scene: its authored objects from content over what the game-scene
// template built, the camera moved over the play area, and the way its sounds are found in the
// content pack.

#include "engine/content/content_pack.hpp"
#include "games/framework/scene/game_pack_clips.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/tetris_party/tetris_party_game.hpp"

namespace games::tetris_party {

class TetrisPartyScene final {
public:
    static constexpr const char* SceneKey = "tetris_party";
    // The camera's half height and where it looks: the grid sits left of the origin and the
    // tiles start out between 1 and 9 units right of it.
    static constexpr float CameraHalfHeight = 5.6f;
    // The view's least half height on a wide screen: the task area's, with room above it for the
    // party house.
    static constexpr float LeastHalfHeight = 4.9f;
    static constexpr glm::vec2 CameraCentre{2.2f, 0};

    static TetrisPartyGame& Build(engine::Scene& scene, const GameScene& templateParts);

    // Effects and music are the "TetrisParty_" sounds of their names, voice lines their own names.
    static GamePackClips::Source ClipSource(engine::Ref<engine::ContentPack> pack);
    static std::string ClipName(engine::EnumKey key, bool localized);
};

}  // namespace games::tetris_party
