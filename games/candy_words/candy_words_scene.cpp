/*
 * Builds the game's scene on top of the template's parts and maps audio keys to clip names in the
 * content pack.
 */
#include "games/candy_words/candy_words_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::candy_words {

namespace {
constexpr std::string_view Prefix = "CandyWords_";
}  // namespace

// An empty name comes back for an unset key, a key of another enum, or None. Candy_move gives
// "CandyWords_Candy_move", while Tap_here gives "Tap_here" when localized and
// "CandyWords_Tap_here" when not.
std::string CandyWordsScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet() || !key.Is<CandyWordsAudioEnum>()) return {};
    auto value = key.As<CandyWordsAudioEnum>();
    if (value == CandyWordsAudioEnum::None) return {};
    if (localized && value == CandyWordsAudioEnum::Tap_here) return key.Name();
    return fmt::format("{}{}", Prefix, key.Name());
}

GamePackClips::Source CandyWordsScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

CandyWordsGame& CandyWordsScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // Works on a copy, as the template's parts are const and a fader may have to be added.
    GameScene parts = templateParts;
    // The first-launch tutorial dims the field under the effects module's overlay.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<CandyWordsGame>());
}

}  // namespace games::candy_words
