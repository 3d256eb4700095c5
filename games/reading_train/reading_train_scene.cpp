/*
 * Turns the game's audio keys into clip names in the content pack, and builds the game's objects
 * over a scene made from the template. Build hands ClipSource to the scene content, and ClipSource
 * hands ClipName to the pack's source, so changing a name here changes which clip is looked up.
 */
#include "games/reading_train/reading_train_scene.hpp"

#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/scene/game_scene_content.hpp"

#include <fmt/format.h>

#include <cctype>

namespace games::reading_train {
namespace {

constexpr std::string_view EffectPrefix = "ReadingTrain_";

constexpr int64_t LatinLetters = 26;

// "ReadingTrain_word_cat", "ReadingTrain_ending_at", "ReadingTrain_sentence_CatSatOnMat".
std::string VoiceName(std::string_view kind, engine::EnumKey key, bool lower) {
    if (key.Value() == 0) return {};
    std::string name = key.Name();
    if (lower)
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The cast above to unsigned char is needed because tolower is undefined for negative values.
    return fmt::format("ReadingTrain_{}_{}", kind, name);
}

}  // namespace

// The key's enum type picks the naming scheme; an unset key or an unlisted type gives an empty
// name. Only ReadingTrainAudioEnum keys heed the localized flag.
std::string ReadingTrainScene::ClipName(engine::EnumKey key, bool localized) {
    if (!key.IsSet()) return {};
    if (key.Is<ReadingTrainWord>()) return VoiceName("word", key, true);
    if (key.Is<WordPart>()) return VoiceName("ending", key, true);
    if (key.Is<Sentence>()) return VoiceName("sentence", key, false);
    // The letters are said as their sounds, the way a word is read.
    if (key.Is<LetterAudioEnum>()) {
        const int64_t place = key.Value();
        // Letters count from 1: 1 gives Letter_a_sound, 3 gives Letter_c_sound, and 0 or 27 gives
        // an empty name.
        if (place < 1 || place > LatinLetters) return {};
        return fmt::format("Letter_{}_sound", static_cast<char>('a' + place - 1));
    }
    if (!key.Is<ReadingTrainAudioEnum>()) return {};
    if (!localized) return fmt::format("{}{}", EffectPrefix, key.Name());
    return key.Name();
}

GamePackClips::Source ReadingTrainScene::ClipSource(engine::Ref<engine::ContentPack> pack) {
    return GamePackClips::FromPack(std::move(pack), &ClipName);
}

ReadingTrainGame& ReadingTrainScene::Build(engine::Scene& scene, const GameScene& templateParts) {
    // A copy, since the caller's parts are const and a fader may have to be added before the
    // content is made from them.
    GameScene parts = templateParts;
    // The first-launch tutorials dim the stations under the effects module's overlay.
    if (!parts.TutorialFader) effects::AddTutorialFader(scene, parts);
    GameSceneContent content(scene, parts, SceneKey);
    content.Audio(&ClipSource);
    return content.Construct(content.Find<ReadingTrainGame>());
}

}  // namespace games::reading_train
