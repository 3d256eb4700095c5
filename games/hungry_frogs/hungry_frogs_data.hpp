#pragma once
// The hungry frogs game's data: its levels, each a set of picture cards whose words start with the
// level's letters, and the big frog's mouth animation for each letter.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/hungry_frogs/hungry_frogs_enums.hpp"
#include "services/localization/language.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace games::hungry_frogs {

using services::localization::Language;

// A word's first letter in one language and that letter's sound.
struct SpeechCardLetterData {
    Language LanguageType = Language::English;
    std::string Letter;
    HungryFrogsAudioEnum AudioKey = HungryFrogsAudioEnum::None;
    static void Fields(engine::FieldTable<SpeechCardLetterData>& t);
};

// A picture card: the picture, the panel behind it, the word and, per language, its first letter.
// The picture is held only while its level is played.
struct SpeechCardData {
    engine::LazyAssetRef<engine::Sprite> Sprite;
    glm::vec4 BackgroundColor{1};
    std::vector<SpeechCardLetterData> LetterLocalizations;
    HungryFrogsAudioEnum AudioKey = HungryFrogsAudioEnum::None;
    static void Fields(engine::FieldTable<SpeechCardData>& t);

    // The word's first letter in the language; throws std::invalid_argument
    // ("Letter not found for language: English") without an entry for it.
    const std::string& GetLetterByLanguage(Language language) const;
    // The sound of that letter; throws std::invalid_argument ("Letter sound not found for
    // language: English") without an entry for it.
    HungryFrogsAudioEnum GetLetterSoundByLanguage(Language language) const;
    bool HasLetterIn(Language language) const;
};

// One level: its id and its cards. The records stay where the storage read them: the parts and the
// cards point at them, so that a level's pictures are let go in one place.
struct SpeechCardsData {
    std::string LevelId;
    std::vector<SpeechCardData> SpeechCards;
    static void Fields(engine::FieldTable<SpeechCardsData>& t);

    // The cards' distinct letters in the language, in card order (first occurrences).
    std::vector<std::string> DistinctLetters(Language language) const;
    // The sound of the first card whose letter in the language is `letter`; throws
    // std::invalid_argument when no card has it.
    HungryFrogsAudioEnum LetterSound(const std::string& letter, Language language) const;
    // Reads the cards' pictures ahead on the pack's decoder threads.
    void PrefetchPictures() const;
    // Lets the cards' pictures go: the pack frees each one that no card shows any more.
    void ReleasePictures() const;
    int HeldPictures() const;
};

struct LevelsDataStorage {
    std::vector<SpeechCardsData> LevelsData;
    static void Fields(engine::FieldTable<LevelsDataStorage>& t);

    // The first record of the id; throws std::invalid_argument ("Level data with ID x not found in
    // LevelsDataStorage. Please check the configuration.") when there is none.
    const SpeechCardsData& GetLevelData(const std::string& levelId) const;
    void ReleasePictures() const;
};

struct AnimationToLetter {
    std::string Letter;
    std::string AnimationLetter;
    static void Fields(engine::FieldTable<AnimationToLetter>& t);
};

struct AnimationsForLetters {
    Language LanguageType = Language::English;
    std::vector<AnimationToLetter> Animations;
    static void Fields(engine::FieldTable<AnimationsForLetters>& t);
};

// The big frog's skeleton animation that mouths each letter.
struct BigFrogSoundAnimationsStorage {
    std::vector<AnimationsForLetters> AnimationsForLettersList;
    static void Fields(engine::FieldTable<BigFrogSoundAnimationsStorage>& t);

    // The first entry of the letter (case-sensitive) in group order, whatever the group's
    // language; throws std::runtime_error ("Animation for letter x not found in
    // BigFrogSoundAnimationsStorage.") when no group has it.
    const std::string& GetAnimationNameForLetter(const std::string& letter) const;
};

}  // namespace games::hungry_frogs
