/*
 * Builds the game's scene from the template's parts and turns a sound's key into the name of its
 * clip. Build gives ClipSource to the scene's content, and ClipSource gives ClipName to the pack's
 * lookup.
 */
#include "games/hungry_frogs/hungry_frogs_scene.hpp"

#include "core/common/text_case.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::hungry_frogs {

namespace {
constexpr std::string_view EffectPrefix = "HungryFrogs_";
constexpr std::string_view ShortLetterPrefix = "Short_letter_";

// Relies on the order of the enum: the card words must stay one unbroken run from Pig to Violin.
bool IsCardWord(HungryFrogsAudioEnum key) {
    return key >= HungryFrogsAudioEnum::Pig && key <= HungryFrogsAudioEnum::Violin;
}
}  // namespace

std::string HungryFrogsScene::ClipName(engine::EnumKey key, bool localized) {
    // The type has to be checked before the cast, because a value of another enum could equal one
    // of these.
    if (!key.IsSet() || !key.Is<HungryFrogsAudioEnum>()) return {};
    const auto value = static_cast<HungryFrogsAudioEnum>(key.Value());
    if (value == HungryFrogsAudioEnum::None) return {};
    std::string name = key.Name();
    if (!localized) return fmt::format("{}{}", EffectPrefix, name);
    if (IsCardWord(value)) return "Word_" + core::ToLower(name);
    if (name.starts_with(ShortLetterPrefix))
        return fmt::format("Letter_{}_sound", name.substr(ShortLetterPrefix.size()));
    return name;
}

GamePackClips::Source HungryFrogsScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

HungryFrogsGame& HungryFrogsScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // The template is const, so a missing fader is added to a copy.
    GameScene parts = templateParts;
    // The tutorials dim the pond under the effects module's overlay.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<HungryFrogsGame>());
}

}  // namespace games::hungry_frogs
