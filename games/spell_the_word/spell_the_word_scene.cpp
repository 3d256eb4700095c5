/*
 * Builds the game from the scene's content and turns audio keys into clip names. Build registers
 * ClipSource before it constructs the game, and ClipSource passes ClipName to the pack as its
 * naming rule. An empty name means that the key has no clip here.
 */
#include "games/spell_the_word/spell_the_word_scene.hpp"

#include "core/common/text_case.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

namespace games::spell_the_word {

namespace {
constexpr std::string_view EffectPrefix = "SpellTheWord_";
constexpr int LatinLetters = 26;
}  // namespace

// Chooses by the key's enum: effects have no localized clip, while words and letters ignore the
// flag.
std::string SpellTheWordScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet() || key.Value() == 0) return {};
    if (key.Is<SpellingAudioEnum>()) return localized ? std::string() : fmt::format("{}{}", EffectPrefix, key.Name());
    if (key.Is<SpellTheWordWordsAudioEnum>()) return "Word_" + core::ToLower(key.Name());
    if (key.Is<LetterAudioEnum>() || key.Is<LettersAlternative>()) {
        // The enum's value is taken as a place in the alphabet: 3 gives 'a' + 3 - 1, so
        // "Letter_c_sound". Values outside 1 to 26 get no name.
        const auto place = static_cast<int>(key.Value());
        if (place < 1 || place > LatinLetters) return {};
        return fmt::format("Letter_{}_sound", static_cast<char>('a' + place - 1));
    }
    return {};
}

GamePackClips::Source SpellTheWordScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

SpellTheWordGame& SpellTheWordScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    GameSceneContent content(scene, templateParts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<SpellTheWordGame>());
}

}  // namespace games::spell_the_word
