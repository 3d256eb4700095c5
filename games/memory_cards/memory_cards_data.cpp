/*
 * Registers the authored fields of the memory cards data with the engine's field tables and
 * answers the game's questions to the loaded records. Lookups by difficulty, back type or language
 * scan a list in authored order, so an earlier record hides a later duplicate. Random draws come
 * from bags kept in mutable members, which is why const methods still change state between calls.
 * SplitCharacters feeds both the random draw of characters and the numbering of letter sounds.
 */
#include "games/memory_cards/memory_cards_data.hpp"

#include "foundation/collections/collection_extensions.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace games::memory_cards {

void DifficultyData::Fields(engine::FieldTable<DifficultyData>& t) {
    t.Add("difficulty", &DifficultyData::Difficulty).Required();
    t.Add("pairsAmount", &DifficultyData::PairsAmount).Required();
    t.Add("showCardsDuration", &DifficultyData::ShowCardsDuration).Required();
}

void DifficultyConfigs::Fields(engine::FieldTable<DifficultyConfigs>& t) {
    t.Add("levels", &DifficultyConfigs::Levels);
}

// The reference points into Levels and holds only while that vector stays unchanged;
// MemoryCardsGame keeps its own copy of the record for a level.
const DifficultyData& DifficultyConfigs::GetDifficultyData(DifficultyType difficulty) const {
    for (const auto& level : Levels)
        if (level.Difficulty == difficulty) return level;
    throw std::invalid_argument(
        fmt::format("Level data with id {} doesn't exist in config", engine::EnumName(difficulty)));
}

void BaseCardData::Fields(engine::FieldTable<BaseCardData>& t) {
    t.Add("audioKey", &BaseCardData::AudioKey);
    t.Add("localizationKey", &BaseCardData::LocalizationKey);
}

void BaseTextCardData::Fields(engine::FieldTable<BaseTextCardData>& t) {
    // Letter and number records inherit this table in turn, and so take in the base card's keys as
    // well.
    t.Inherit<BaseCardData>();
    t.Add("characters", &BaseTextCardData::Characters).Required();
    // Not required, since GetRandomColor has an answer for an empty list.
    t.Add("charactersColor", &BaseTextCardData::CharactersColor);
}

const std::vector<std::string>& BaseTextCardData::SplitCharacters() const {
    // An empty cache means not split yet. The loop pushes at least one entry, even for an empty
    // string, so the split runs once and later edits to Characters go unnoticed.
    if (_splitCharacters.empty()) {
        size_t start = 0;
        while (true) {
            size_t comma = Characters.find(',', start);
            // For "A,B" the first pass takes one character from 0. The second finds no comma, and
            // substr cuts the huge count off at the end of the string, giving "B". A doubled or
            // trailing comma yields an empty entry.
            _splitCharacters.push_back(Characters.substr(start, comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return _splitCharacters;
}

std::string BaseTextCardData::GetRandomCharacter() const {
    if (!_randomCharacters || _randomCharacters->CountLeft() == 0) _randomCharacters.emplace(SplitCharacters());
    return _randomCharacters->Get();
}

glm::vec4 BaseTextCardData::GetRandomColor() const {
    if (CharactersColor.empty()) return glm::vec4(0);
    if (!_randomColors || _randomColors->CountLeft() == 0) _randomColors.emplace(CharactersColor);
    return _randomColors->Get();
}

void LetterCardData::LetterAudioEnumOverride::Fields(engine::FieldTable<LetterAudioEnumOverride>& t) {
    t.Add("character", &LetterAudioEnumOverride::Character).Required();
    t.Add("audioEnum", &LetterAudioEnumOverride::AudioEnum).Required();
}

void LetterCardData::Fields(engine::FieldTable<LetterCardData>& t) {
    t.Inherit<BaseTextCardData>();
    t.Add("language", &LetterCardData::Language);
    t.Add("letterAudioEnumOverrides", &LetterCardData::LetterAudioEnumOverrides);
}

engine::EnumKey LetterCardData::GetCharacterAudioEnum(const std::string& character) const {
    // Overrides go before the list position, and their key comes from LettersAlternative instead
    // of LetterAudioEnum.
    for (const auto& entry : LetterAudioEnumOverrides)
        if (entry.Character == character) return entry.AudioEnum;
    const auto& characters = SplitCharacters();
    auto place = std::find(characters.begin(), characters.end(), character);
    // Sounds count from one: in "A,B,C" the letter "C" has place 2 and gets value 3. Reordering
    // Characters therefore changes the letters' sounds.
    return engine::EnumKey(engine::TableOfEnum<LetterAudioEnum>(), (place - characters.begin()) + 1);
}

void NumberCardData::Fields(engine::FieldTable<NumberCardData>& t) { t.Inherit<BaseTextCardData>(); }

engine::EnumKey NumberCardData::GetCharacterAudioEnum(const std::string& character) const {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t first = 0, last = character.size();
    while (first < last && isSpace(character[first])) ++first;
    while (last > first && isSpace(character[last - 1])) --last;
    // std::from_chars takes no leading plus, so it is skipped by hand: " +7 " leaves just "7" to
    // parse.
    if (first < last && character[first] == '+') ++first;
    int value = 0;
    const char* end = character.data() + last;
    auto [parsedTo, error] = std::from_chars(character.data() + first, end, value);
    // Blank text, a lone plus, a value too large for int and trailing characters as in "7a" all
    // end here.
    if (first == last || error != std::errc() || parsedTo != end)
        throw std::invalid_argument("Passed value wan not int number");
    return engine::EnumKey(engine::TableOfEnum<NumbersAudioEnum>(), value);
}

std::string NumberCardData::GetLocalizationKey(const std::string& character) const {
    return GetCharacterAudioEnum(character).Name();
}

void SpineCardData::Fields(engine::FieldTable<SpineCardData>& t) {
    t.Inherit<BaseCardData>();
    t.Add("spineAnimation", &SpineCardData::SpineAnimation).Required();
}

void SpriteCardData::Fields(engine::FieldTable<SpriteCardData>& t) {
    t.Inherit<BaseCardData>();
    t.Add("sprite", &SpriteCardData::Sprite).Required();
}

void LevelCardData::Fields(engine::FieldTable<LevelCardData>& t) {
    t.Add("contentType", &LevelCardData::ContentType).Required();
    t.Add("itemData", &LevelCardData::ItemData).Required();
}

std::shared_ptr<BaseCardData> LevelCardData::GetUniqueCardData() const {
    if (!_randomCards) _randomCards.emplace(ItemData);
    return _randomCards->Get();
}

std::shared_ptr<LetterCardData> LevelCardData::GetCardDataByLanguage(games::Language language) const {
    std::shared_ptr<LetterCardData> english;
    for (const auto& item : ItemData) {
        // Null items and records of other kinds cast to null and are passed over.
        auto letters = std::dynamic_pointer_cast<LetterCardData>(item);
        if (!letters) continue;
        if (letters->Language == language) return letters;
        // The first English record is only remembered, because a later item may still match the
        // requested language.
        if (!english && letters->Language == games::Language::English) english = letters;
    }
    return english;
}

void LevelsDataStorage::Fields(engine::FieldTable<LevelsDataStorage>& t) {
    t.Add("cardsData", &LevelsDataStorage::CardsData).Required();
}

const LevelCardData& LevelsDataStorage::GetCardsData(const std::string& levelId) const { return CardsData.At(levelId); }

void CardBackData::Fields(engine::FieldTable<CardBackData>& t) {
    t.Add("type", &CardBackData::Type).Required();
    t.Add("sprite", &CardBackData::Sprite).Required();
    t.Add("frameColor", &CardBackData::FrameColor);
}

void CardBackDataStorage::Fields(engine::FieldTable<CardBackDataStorage>& t) {
    t.Add("cardsBackData", &CardBackDataStorage::CardsBackData).Required();
}

const CardBackData& CardBackDataStorage::GetBackDataByType(CardsBackType type) const {
    for (const auto& back : CardsBackData)
        if (back.Type == type) return back;
    throw std::invalid_argument(fmt::format("Card's back data for type {} is absent", engine::EnumName(type)));
}

std::vector<CardsBackType> CardBackDataStorage::GetAllCardBackTypes() const {
    std::vector<CardsBackType> types;
    // One entry per record, so a type authored twice is listed twice. A type drawn from this list
    // is sure to be found by GetBackDataByType.
    for (const auto& back : CardsBackData) types.push_back(back.Type);
    return types;
}

}  // namespace games::memory_cards
