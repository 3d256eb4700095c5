/*
 * Ties the game's data records to named fields and answers the questions a flight asks of them.
 * The Fields functions pair key strings with members, and the nested records build up into
 * storages whose lists the Get functions search from the front. Those lookups return references
 * into the storage's own vectors and throw when nothing matches, so a caller never gets a default
 * record. Only the kind chooser keeps state between calls: the current run, which steers its next
 * draw.
 */
#include "games/flying_letters/flying_letters_data.hpp"

#include "core/common/text_case.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::flying_letters {

void LetterDataStorage::Fields(engine::FieldTable<LetterDataStorage>& t) {
    t.Add("letterChar", &LetterDataStorage::LetterChar).Required();
    t.Add("glyph", &LetterDataStorage::Glyph).Required();
}

void LocalizedLettersData::Fields(engine::FieldTable<LocalizedLettersData>& t) {
    t.Add("language", &LocalizedLettersData::Language).Required();
    t.Add("lettersData", &LocalizedLettersData::LettersData).Required();
}

void LettersDataStorage::Fields(engine::FieldTable<LettersDataStorage>& t) {
    // The key differs from the member's name here, so renaming either one must leave the key as
    // the data files spell it.
    t.Add("localizedLettersData", &LettersDataStorage::LocalizedLetters).Required();
    t.Add("colors", &LettersDataStorage::Colors).Required();
}

// Searches in two steps, language first and then letter, so the exception tells which one was
// missing. The reference stays valid only while both vectors are left unchanged.
const LetterDataStorage& LettersDataStorage::GetLetterData(const std::string& letter, Language language) const {
    auto localized = std::ranges::find(LocalizedLetters, language, &LocalizedLettersData::Language);
    if (localized == LocalizedLetters.end())
        throw std::invalid_argument(
            fmt::format("{} is not supported by {} yet", engine::EnumName(language), "LettersDataStorage"));
    auto found = std::ranges::find(localized->LettersData, letter, &LetterDataStorage::LetterChar);
    if (found == localized->LettersData.end())
        throw std::invalid_argument(fmt::format("Letter {} is missing in {}", letter, "LettersDataStorage"));
    return *found;
}

void PoopWordData::Fields(engine::FieldTable<PoopWordData>& t) {
    t.Add("word", &PoopWordData::Word).Required();
    t.Add("sprite", &PoopWordData::Sprite).Required();
    // The two colours are not marked Required; their members start as opaque white.
    t.Add("backColor", &PoopWordData::BackColor);
    t.Add("portalColor", &PoopWordData::PortalColor);
}

// Lower case matters because GetLetterData compares characters exactly.
std::string PoopWordData::Letters() const { return core::ToLower(engine::EnumName(Word)); }

void PoopWordsDataStorage::Fields(engine::FieldTable<PoopWordsDataStorage>& t) {
    t.Add("wordsData", &PoopWordsDataStorage::WordsData).Required();
}

const PoopWordData& PoopWordsDataStorage::GetWordData(const std::string& levelId) const {
    // Compares the enum name with its case kept, unlike Letters(), so a lower-cased id finds
    // nothing unless the name itself is lower case.
    auto found = std::ranges::find_if(
        WordsData, [&levelId](const PoopWordData& word) { return engine::EnumName(word.Word) == levelId; });
    if (found == WordsData.end()) throw std::invalid_argument("There is no data for level with id " + levelId);
    return *found;
}

void FlySettings::Fields(engine::FieldTable<FlySettings>& t) {
    t.Add("flySpeed", &FlySettings::FlySpeed).Required();
    t.Add("gravityScale", &FlySettings::GravityScale).Required();
    t.Add("flyUpForce", &FlySettings::FlyUpForce).Required();
}

void GenerationSettings::Fields(engine::FieldTable<GenerationSettings>& t) {
    t.Add("obstaclesGenerationWeight", &GenerationSettings::ObstaclesGenerationWeight).Required();
    t.Add("lettersGenerationWeight", &GenerationSettings::LettersGenerationWeight).Required();
    t.Add("minInteractablesDistance", &GenerationSettings::MinInteractablesDistance).Required();
    t.Add("maxInteractablesDistance", &GenerationSettings::MaxInteractablesDistance).Required();
}

void DifficultySettings::Fields(engine::FieldTable<DifficultySettings>& t) {
    t.Add("difficultyType", &DifficultySettings::DifficultyType).Required();
    t.Add("heartsCount", &DifficultySettings::HeartsCount).Required();
    t.Add("generationSetting", &DifficultySettings::GenerationSetting).Required();
    t.Add("flySettings", &DifficultySettings::FlySettings).Required();
}

void DifficultySettingsStorage::Fields(engine::FieldTable<DifficultySettingsStorage>& t) {
    t.Add("settings", &DifficultySettingsStorage::Settings).Required();
}

const DifficultySettings& DifficultySettingsStorage::GetDifficultySettings(DifficultyType difficulty) const {
    auto found = std::ranges::find(Settings, difficulty, &DifficultySettings::DifficultyType);
    if (found == Settings.end())
        throw std::invalid_argument(fmt::format("There is no difficulty for {}", engine::EnumName(difficulty)));
    return *found;
}

LocationType GetNextLocation(LocationType last, const std::vector<LocationType>& available) {
    // Must come first, since front() on an empty vector is undefined.
    if (available.empty()) throw std::invalid_argument("The flying letters game has no location");
    if (last == LocationType::None) return available.front();
    // Finds the first match, so the round visits the whole list only if its entries are distinct.
    // With A, B, C, B leads to C and C back to A; a single entry follows itself.
    auto found = std::ranges::find(available, last);
    if (found == available.end()) return available.front();
    ++found;
    return found == available.end() ? available.front() : *found;
}

InteractableKindChooser::InteractableKindChooser(std::function<int(int)> draw) : _draw(std::move(draw)) {}

InteractableKind InteractableKindChooser::Next(const GenerationSettings& settings) {
    // Keeps the draw's range non-empty when both weights are zero; the roll is then 0 and the kind
    // a letter.
    int total = std::max(settings.GenerationWeight(), 1);
    int roll = _draw(total);
    // With weights 6 and 2, rolls 0 to 5 give an obstacle and 6 to 7 a letter.
    auto kind = roll < settings.ObstaclesGenerationWeight ? InteractableKind::Obstacle : InteractableKind::Letter;
    int run = 0;
    if (_last && _last->kind == kind) {
        int weight =
            kind == InteractableKind::Obstacle ? settings.ObstaclesGenerationWeight : settings.LettersGenerationWeight;
        // Integer division sets the limit: weight 6 allows three in a row and the fourth is
        // switched, while weight 1 gives 0, so any repeat is switched.
        if (_last->count >= weight / 2) {
            kind = kind == InteractableKind::Obstacle ? InteractableKind::Letter : InteractableKind::Obstacle;
        } else {
            run = _last->count;
        }
    }
    // After a change of kind, drawn or forced, run is still 0, so the new run starts at 1.
    _last = Run{kind, run + 1};
    return kind;
}

}  // namespace games::flying_letters
