/*
 * Builds the game's scene on top of the template's parts, and turns audio keys into the clip names
 * under which the content pack is searched.
 */
#include "games/elf_workshop/elf_workshop_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::elf_workshop {

namespace {

constexpr std::string_view EffectPrefix = "ElfWorkshop_";

}  // namespace

std::string ElfWorkshopScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    // An effect key named Bell becomes "ElfWorkshop_Bell"; localized, or from another enum, it
    // stays "Bell".
    if (key.Is<ChristmasAudioEnum>() && !localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    return key.Name();
}

GamePackClips::Source ElfWorkshopScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

ElfWorkshopGame& ElfWorkshopScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // A copy, since the template's parts are const; the fader must be in it before the content
    // takes the parts.
    GameScene parts = templateParts;
    // The tutorial plays under the effects module's overlay, which the template has when the app
    // registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<ElfWorkshopGame>());
}

}  // namespace games::elf_workshop
