#include "games/healthy_habits/healthy_habits_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::healthy_habits {

namespace {

constexpr std::string_view EffectPrefix = "HealthyHabits_";

}  // namespace

std::string HealthyHabitsScene::ClipName(engine::EnumKey key, bool) {
    if (!key.IsSet() || key.Value() == 0) return {};
    if (key.Is<HealthyHabitsAudioEnum>()) return fmt::format("{}{}", EffectPrefix, key.Name());
    return key.Name();
}

GamePackClips::Source HealthyHabitsScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

HealthyHabitsGame& HealthyHabitsScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameScene parts = templateParts;
    // The tutorial plays under the effects module's overlay, which the template has when the app
    // registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    // The game sounds its own taps: the toys' and the items'.
    content.Audio(&ClipSource, false);
    content.PutCanvasesBeforeGameCamera();
    return content.Construct(content.Find<HealthyHabitsGame>());
}

}  // namespace games::healthy_habits
