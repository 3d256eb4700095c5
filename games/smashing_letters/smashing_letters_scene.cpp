/*
 * Puts the scene together and turns audio keys into clip names, which the content pack's clip
 * source looks up through ClipName.
 */
#include "games/smashing_letters/smashing_letters_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::smashing_letters {

namespace {
constexpr std::string_view EffectPrefix = "SmashingLetters_";
}  // namespace

// Win_2 gives SmashingLetters_Win_2 as an effect and plain Win_2 when localized; a letter's name
// ignores the flag. An unset key, None or a key of another enumeration gives an empty name.
std::string SmashingLettersScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<SmashingLettersLetterVoice>())
        return key.As<SmashingLettersLetterVoice>() == SmashingLettersLetterVoice::None ? std::string() : key.Name();
    if (!key.Is<SmashingLettersAudioEnum>()) return {};
    if (!localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    return key.Name();
}

GamePackClips::Source SmashingLettersScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

SmashingLettersGame& SmashingLettersScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // Copied because the template's parts are const and the overlay may have to be added before
    // the content takes them.
    GameScene parts = templateParts;
    // The first-launch tutorial dims the building under the effects module's overlay.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<SmashingLettersGame>());
}

}  // namespace games::smashing_letters
