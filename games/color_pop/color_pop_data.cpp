/*
 * Binds the level records to their field names and picks from them what a level shows. A level is
 * found by its id, gives the letters of one language, and those are cut down to as many different
 * letters as the picture has places. The chosen items' names then make up the analytics text.
 * Lookups return pointers or references into the loaded storage, while the choosing works on its
 * own copy.
 */
#include "games/color_pop/color_pop_data.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

namespace games::color_pop {

void LetterData::Fields(engine::FieldTable<LetterData>& t) {
    t.Add("letter", &LetterData::Letter).Required();
    t.Add("wordAudioKey", &LetterData::WordAudioKey).Required();
    t.Add("itemSprite", &LetterData::ItemSprite).Required();
}

// A name without a slash is returned whole; otherwise the text after the last slash is, so
// "a/b/cow" gives "cow".
std::string LetterData::ItemName() const {
    const std::string& key = ItemSprite.Name();
    auto slash = key.find_last_of('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

void LocalizedLettersData::Fields(engine::FieldTable<LocalizedLettersData>& t) {
    t.Add("language", &LocalizedLettersData::LanguageType).Required();
    t.Add("lettersData", &LocalizedLettersData::LettersData).Required();
}

void LevelData::Fields(engine::FieldTable<LevelData>& t) {
    t.Add("levelId", &LevelData::LevelId).Required();
    t.Add("scene", &LevelData::SceneKey).Required();
    t.Add("places", &LevelData::Places).Required();
    // Not marked as required, unlike the other fields here; the member's own default is white,
    // with all four parts at 1.
    t.Add("symbolColor", &LevelData::SymbolColor);
    t.Add("localizedLettersData", &LevelData::LocalizedLetters).Required();
}

const std::vector<LetterData>& LevelData::LettersFor(Language language) const {
    // An entry with an empty list counts as no entry, so the search goes on to a later one of the
    // same language. No other language is tried.
    for (const auto& localized : LocalizedLetters)
        if (localized.LanguageType == language && !localized.LettersData.empty()) return localized.LettersData;
    throw std::invalid_argument(
        fmt::format("No letters data for language {} in level {}", engine::EnumName(language), LevelId));
}

void LevelsDataStorage::Fields(engine::FieldTable<LevelsDataStorage>& t) {
    t.Add("levelsData", &LevelsDataStorage::LevelsData).Required();
}

const LevelData* LevelsDataStorage::GetLevelData(const std::string& levelId) const {
    auto found = std::ranges::find(LevelsData, levelId, &LevelData::LevelId);
    return found == LevelsData.end() ? nullptr : &*found;
}

std::vector<LetterData> ChooseUniqueLetters(std::vector<LetterData> letters, int count,
                                            const std::function<void(std::vector<LetterData>&)>& shuffle) {
    // An empty function leaves the letters in the order given, which makes the choice predictable.
    if (shuffle) shuffle(letters);
    std::vector<LetterData> chosen;
    for (auto& letter : letters) {
        if (static_cast<int>(chosen.size()) >= count) break;
        // With letters A, B, A, C and a count of 3, the second A is skipped and the result is A,
        // B, C. The comparison reads the chosen entries, since those already taken from the source
        // list have been moved from.
        if (std::ranges::find(chosen, letter.Letter, &LetterData::Letter) != chosen.end()) continue;
        chosen.push_back(std::move(letter));
    }
    if (static_cast<int>(chosen.size()) < count)
        throw std::invalid_argument(
            fmt::format("The letters hold {} different characters; the picture has {} places", chosen.size(), count));
    return chosen;
}

std::string WordsList(const std::vector<LetterData>& letters) {
    std::vector<std::string> names;
    names.reserve(letters.size());
    for (const auto& letter : letters) names.push_back(letter.ItemName());
    // Sorting makes the text independent of the shuffle: the same items give the same words in
    // whatever order they were drawn.
    std::ranges::sort(names);
    return fmt::format("{}", fmt::join(names, "_"));
}

}  // namespace games::color_pop
