/*
 * Turns audio keys into the names of clips in the content pack, and builds the scene with that
 * lookup in place. Clips are asked for in two sets, localized and plain; ClipName answers for one
 * set at a time, and an empty name means the key has no clip there. No key has a name in both
 * sets.
 */
#include "games/flying_letters/flying_letters_scene.hpp"

#include "core/common/text_case.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::flying_letters {

namespace {
constexpr std::string_view EffectPrefix = "FlyingLetters_";
constexpr int LatinLetters = 26;
}  // namespace

std::string FlyingLettersScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet() || key.Value() == 0) return {};
    if (key.Is<RoruduRireAudioEnum>()) {
        bool voice = IsVoiceLine(key.As<RoruduRireAudioEnum>());
        if (voice != localized) return {};
        // A voice line keeps its bare name, while an effect such as Jump_1 becomes
        // "FlyingLetters_Jump_1".
        return voice ? key.Name() : fmt::format("{}{}", EffectPrefix, key.Name());
    }
    if (key.Is<PoopSpellingWord>()) return localized ? "Word_" + core::ToLower(key.Name()) : std::string();
    if (key.Is<LetterAudioEnum>() || key.Is<LettersAlternative>()) {
        // Places 1 to 26 stand for a to z: place 3 gives "Letter_c_name" for a LetterAudioEnum key
        // and "Letter_c_sound" for a LettersAlternative one.
        const auto place = static_cast<int>(key.Value());
        if (!localized || place < 1 || place > LatinLetters) return {};
        return fmt::format("Letter_{}_{}", static_cast<char>('a' + place - 1),
                           key.Is<LetterAudioEnum>() ? "name" : "sound");
    }
    return {};
}

GamePackClips::Source FlyingLettersScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

RoruduRireGame& FlyingLettersScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameSceneContent content(scene, templateParts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<RoruduRireGame>());
}

}  // namespace games::flying_letters
