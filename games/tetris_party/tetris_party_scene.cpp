/*
 * Assembles the playable scene: it completes a copy of the template's parts, moves the camera,
 * sets the sound source, and only then constructs the game found in the content. The sound source
 * resolves audio keys through ClipName.
 */
#include "games/tetris_party/tetris_party_scene.hpp"

#include "engine/scene/scene_object.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::tetris_party {

std::string TetrisPartyScene::ClipName(engine::EnumKey key, bool localized) {
    // The enum type is checked before the cast, because another enum's number would be misread as
    // one of this game's sounds.
    if (!key.IsSet() || !key.Is<TetrisPartyAudioEnum>()) return {};
    if (static_cast<TetrisPartyAudioEnum>(key.Value()) == TetrisPartyAudioEnum::None) return {};
    return localized ? key.Name() : fmt::format("TetrisParty_{}", key.Name());
}

GamePackClips::Source TetrisPartyScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

TetrisPartyGame& TetrisPartyScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The first launch's tutorial dims the screen around the tile it moves.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    if (auto* camera = parts.Camera.TryGet()) {
        auto& transform = camera->GetTransform();
        // Only x and y change: a camera at (0, 0, -10) ends at (2.2, 0, -10), keeping its depth.
        glm::vec3 at = transform.Position();
        transform.SetPosition({CameraCentre, at.z});
    }
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<TetrisPartyGame>());
}

}  // namespace games::tetris_party
