/*
 * Assembles the catch-it scene from the template's parts and its own content, and turns audio keys
 * into the clip names looked up in the content pack. Build hands ClipSource to the content, and
 * ClipSource in turn relies on ClipName.
 */
#include "games/catch_it/catch_it_scene.hpp"

#include "core/audio/audio_enums.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace games::catch_it {

namespace {
constexpr std::string_view EffectPrefix = "CatchIt_";
}  // namespace

// An unset key or one of another enum gives an empty name. Colours become words whatever
// `localized` says: Red gives "Word_red".
std::string CatchItScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<core::audio::ColorsAudioEnum>()) {
        std::string word = key.Name();
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        return "Word_" + word;
    }
    if (!key.Is<CatchItAudioEnum>()) return {};
    return localized ? key.Name() : fmt::format("{}{}", EffectPrefix, key.Name());
}

GamePackClips::Source CatchItScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

CatchItGameController& CatchItScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // Works on a copy, as the template is const and the fader may have to be added to the parts.
    GameScene parts = templateParts;
    // The tutorial plays under the effects module's overlay, which the template has when the app
    // registered it.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    auto& game = content.Find<CatchItGameController>();
    content.PutCanvasesBeforeGameCamera();
    content.Audio(&ClipSource);
    return content.Construct(game);
}

}  // namespace games::catch_it
