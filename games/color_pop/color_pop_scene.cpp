/*
 * Maps the game's audio keys to clip names in the content pack and assembles the scene around its
 * ColorPopGame. Build hands ClipSource to the scene content, and that source calls ClipName for
 * each key it looks up.
 */
#include "games/color_pop/color_pop_scene.hpp"

#include "core/common/text_case.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::color_pop {

namespace {
constexpr std::string_view EffectPrefix = "ColorPop_";

std::string LetterClip(int place, std::string_view kind) {
    // Places run from 1 to 26: place 3 with kind "name" gives "Letter_c_name", and a place outside
    // the alphabet gives an empty name.
    if (place < 1 || place > 26) return {};
    return fmt::format("Letter_{}_{}", static_cast<char>('a' + place - 1), kind);
}
}  // namespace

// The key's enum type picks the naming scheme. Letter keys give the same name whether localized or
// not; an unset key or one of another type gives an empty name.
std::string ColorPopScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<LetterAudioEnum>()) return LetterClip(static_cast<int>(key.Value()), "name");
    if (key.Is<LettersAlternative>()) return LetterClip(static_cast<int>(key.Value()), "sound");
    if (!key.Is<ColorPopAudioEnum>()) return {};
    std::string name = key.Name();
    if (!localized) return fmt::format("{}{}", EffectPrefix, name);
    if (IsItemWord(static_cast<ColorPopAudioEnum>(key.Value()))) {
        // A word key may carry a number that tells two recordings apart ("Cow_1").
        if (auto underscore = name.find('_'); underscore != std::string::npos) name.resize(underscore);
        return "Word_" + core::ToLower(name);
    }
    return name;
}

GamePackClips::Source ColorPopScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

ColorPopGame& ColorPopScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // Changes go into a copy, so the caller's template parts stay as they were.
    GameScene parts = templateParts;
    // The tutorial dims the picture under the effects module's overlay.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<ColorPopGame>());
}

}  // namespace games::color_pop
