#include "games/funny_puzzles/funny_puzzles_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"
#include "services/localization/language.hpp"

#include <fmt/format.h>

namespace games::funny_puzzles {

namespace {

constexpr std::string_view EffectPrefix = "FunnyPuzzles_";

}  // namespace

GamePackClips::Source FunnyPuzzlesScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), [](engine::EnumKey key, bool localized) -> std::string {
        if (!key.IsSet() || !key.Is<FunnyPuzzlesAudioEnum>()) return {};
        return localized ? key.Name() : fmt::format("{}{}", EffectPrefix, key.Name());
    });
}

FunnyPuzzlesGame& FunnyPuzzlesScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The tutorial plays under the effects module's overlay, which the template has when the app
    // registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own tap on each piece it takes.
    content.Audio(&ClipSource, false);
    return content.Construct(content.Find<FunnyPuzzlesGame>());
}

}  // namespace games::funny_puzzles
