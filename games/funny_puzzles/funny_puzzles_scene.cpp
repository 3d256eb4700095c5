#include "games/funny_puzzles/funny_puzzles_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/game_scene_content.hpp"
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
    auto fader =
        engine::Handle<effects::TutorialFader>(dynamic_cast<effects::TutorialFader*>(parts.TutorialFader.TryGet()));
    GameSceneContent content(scene, parts, SceneKey);
    auto& game = content.Find<FunnyPuzzlesGame>();
    // The game sounds its own tap on each piece it takes.
    game.SetSceneParts(content.Audio(&ClipSource, false), fader, parts.Camera);
    return content.Construct(game);
}

}  // namespace games::funny_puzzles
