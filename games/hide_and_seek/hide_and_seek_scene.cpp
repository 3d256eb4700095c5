/*
 * Maps the game's audio keys to clip names in the content pack and assembles the scene. The clip
 * source wraps the pack's lookup, which calls ClipName for the name, and overrides the language
 * for animal voices. Build finds the authored game, places the canvases, sets up the audio and
 * constructs the game last.
 */
#include "games/hide_and_seek/hide_and_seek_scene.hpp"

#include "games/framework/scene/game_scene_content.hpp"
#include "services/localization/language.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace games::hide_and_seek {

namespace {

constexpr std::string_view EffectPrefix = "HideAndSeek_";
constexpr auto AnimalVoicesLanguage = services::localization::Language::English;

// Relies on the enum's order: every key declared from Cat to Sheep is treated as an animal's name.
bool IsAnimalName(HideAndSeekAudioEnum key) {
    return key >= HideAndSeekAudioEnum::Cat && key <= HideAndSeekAudioEnum::Sheep;
}

}  // namespace

std::string HideAndSeekScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<AnimalVoicesAudionEnum>()) return key.Name();
    if (!key.Is<HideAndSeekAudioEnum>()) return {};
    if (!localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    if (IsAnimalName(static_cast<HideAndSeekAudioEnum>(key.Value()))) {
        std::string word = key.Name();
        // Cow_1 is cut at the underscore to "Cow" and ends as "Word_cow"; Sheep has no underscore,
        // so find returns npos and the whole word stays.
        word = word.substr(0, word.find('_'));
        // The parameter is an unsigned char because tolower is undefined for negative values other
        // than EOF.
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
        return "Word_" + word;
    }
    return key.Name();
}

GamePackClips::Source HideAndSeekScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    auto clips = GamePackClips::FromPack(std::move(pack), &ClipName);
    return [clips](engine::EnumKey key, bool localized, services::localization::Language language) {
        // What an animal says is one recording, in every language.
        if (key.Is<AnimalVoicesAudionEnum>()) return clips(key, true, AnimalVoicesLanguage);
        return clips(key, localized, language);
    };
}

HideAndSeekGame& HideAndSeekScene::Build(engine::Scene& scene, const GameScene& parts) {
    GameSceneContent content(scene, parts, SceneKey);
    auto& game = content.Find<HideAndSeekGame>();
    // The icon bar lies in front of the game's camera, so that icons, animals and the star share
    // one world.
    content.PutCanvasesBeforeGameCamera();

    content.Audio(&ClipSource);
    return content.Construct(game);
}

}  // namespace games::hide_and_seek
