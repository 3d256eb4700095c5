/*
 * Looks up the game's records: a level by its id, a card's letter and sound by language, a mouth
 * animation by letter. The lookups scan in stored order and take the first match, and the getters
 * throw on a miss, so a gap in the data surfaces as an exception instead of a default value. The
 * letter list and letter sounds of a level rest on the per-card getters, while the picture calls
 * go to each card's lazy sprite.
 */
#include "games/hungry_frogs/hungry_frogs_data.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::hungry_frogs {

void SpeechCardLetterData::Fields(engine::FieldTable<SpeechCardLetterData>& t) {
    t.Add("language", &SpeechCardLetterData::LanguageType).Required();
    t.Add("letter", &SpeechCardLetterData::Letter).Required();
    t.Add("audioKey", &SpeechCardLetterData::AudioKey).Required();
}

void SpeechCardData::Fields(engine::FieldTable<SpeechCardData>& t) {
    t.Add("sprite", &SpeechCardData::Sprite).Required();
    // Optional, unlike its neighbours: a card without it keeps the struct's default of 1 in all
    // four channels.
    t.Add("backgroundColor", &SpeechCardData::BackgroundColor);
    t.Add("letterLocalizations", &SpeechCardData::LetterLocalizations).Required();
    t.Add("audioKey", &SpeechCardData::AudioKey).Required();
}

namespace {
// The search shared by the three per-language calls. The pointer leads into the card's own vector,
// so it lasts only while that vector is unchanged; null means the language has no entry.
const SpeechCardLetterData* EntryFor(const SpeechCardData& card, Language language) {
    for (const auto& entry : card.LetterLocalizations)
        if (entry.LanguageType == language) return &entry;
    return nullptr;
}
}  // namespace

const std::string& SpeechCardData::GetLetterByLanguage(Language language) const {
    if (const auto* entry = EntryFor(*this, language)) return entry->Letter;
    throw std::invalid_argument("Letter not found for language: " + engine::EnumName(language));
}

HungryFrogsAudioEnum SpeechCardData::GetLetterSoundByLanguage(Language language) const {
    if (const auto* entry = EntryFor(*this, language)) return entry->AudioKey;
    throw std::invalid_argument("Letter sound not found for language: " + engine::EnumName(language));
}

bool SpeechCardData::HasLetterIn(Language language) const { return EntryFor(*this, language) != nullptr; }

void SpeechCardsData::Fields(engine::FieldTable<SpeechCardsData>& t) {
    t.Add("levelId", &SpeechCardsData::LevelId).Required();
    t.Add("speechCards", &SpeechCardsData::SpeechCards).Required();
}

// Every card needs an entry for the language, as a card without one throws and no list is
// returned. Cards with the letters p, t, p, r give p, t, r: the second p is already in the list
// and is skipped.
std::vector<std::string> SpeechCardsData::DistinctLetters(Language language) const {
    std::vector<std::string> letters;
    for (const auto& card : SpeechCards) {
        const std::string& letter = card.GetLetterByLanguage(language);
        if (std::find(letters.begin(), letters.end(), letter) == letters.end()) letters.push_back(letter);
    }
    return letters;
}

// Cards are checked in order, so one that lacks the language throws before a later match is
// reached.
HungryFrogsAudioEnum SpeechCardsData::LetterSound(const std::string& letter, Language language) const {
    for (const auto& card : SpeechCards)
        if (card.GetLetterByLanguage(language) == letter) return card.GetLetterSoundByLanguage(language);
    throw std::invalid_argument("No card of level " + LevelId + " starts with " + letter);
}

void SpeechCardsData::PrefetchPictures() const {
    for (const auto& card : SpeechCards) card.Sprite.Prefetch();
}

void SpeechCardsData::ReleasePictures() const {
    for (const auto& card : SpeechCards) card.Sprite.Release();
}

// Counts cards whose sprite is loaded: 2 loaded among 9 cards gives 2.
int SpeechCardsData::HeldPictures() const {
    return static_cast<int>(
        std::ranges::count_if(SpeechCards, [](const auto& card) { return card.Sprite.IsLoaded(); }));
}

void LevelsDataStorage::Fields(engine::FieldTable<LevelsDataStorage>& t) {
    t.Add("levelsData", &LevelsDataStorage::LevelsData).Required();
}

// The result refers into LevelsData, so that vector must not change while a caller keeps it.
const SpeechCardsData& LevelsDataStorage::GetLevelData(const std::string& levelId) const {
    for (const auto& level : LevelsData)
        if (level.LevelId == levelId) return level;
    throw std::invalid_argument("Level data with ID " + levelId +
                                " not found in LevelsDataStorage. Please check the configuration.");
}

// Covers all levels, so the caller need not know which one was played.
void LevelsDataStorage::ReleasePictures() const {
    for (const auto& level : LevelsData) level.ReleasePictures();
}

void AnimationToLetter::Fields(engine::FieldTable<AnimationToLetter>& t) {
    t.Add("letter", &AnimationToLetter::Letter).Required();
    t.Add("animationLetter", &AnimationToLetter::AnimationLetter).Required();
}

void AnimationsForLetters::Fields(engine::FieldTable<AnimationsForLetters>& t) {
    t.Add("language", &AnimationsForLetters::LanguageType).Required();
    t.Add("animations", &AnimationsForLetters::Animations).Required();
}

void BigFrogSoundAnimationsStorage::Fields(engine::FieldTable<BigFrogSoundAnimationsStorage>& t) {
    t.Add("animationsForLetters", &BigFrogSoundAnimationsStorage::AnimationsForLettersList).Required();
}

const std::string& BigFrogSoundAnimationsStorage::GetAnimationNameForLetter(const std::string& letter) const {
    for (const auto& group : AnimationsForLettersList)
        for (const auto& entry : group.Animations)
            if (entry.Letter == letter) return entry.AnimationLetter;
    throw std::runtime_error("Animation for letter " + letter + " not found in BigFrogSoundAnimationsStorage.");
}

}  // namespace games::hungry_frogs
