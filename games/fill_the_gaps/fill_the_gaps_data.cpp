/*
 * Binds the game's data records to their field names and looks entries up by a linear search in
 * which the first match wins. A missing item comes back as null for the caller to handle, while a
 * missing difficulty throws.
 */
#include "games/fill_the_gaps/fill_the_gaps_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::fill_the_gaps {

void PuzzleItemData::Fields(engine::FieldTable<PuzzleItemData>& t) {
    t.Add("puzzleType", &PuzzleItemData::PuzzleType).Required();
    // Not required: an item without a voice still shows its written name.
    t.Add("audioKey", &PuzzleItemData::AudioKey);
    t.Add("localizationId", &PuzzleItemData::LocalizationId).Required();
}

void PuzzleItemsDataStorage::Fields(engine::FieldTable<PuzzleItemsDataStorage>& t) {
    t.Add("puzzleItemsData", &PuzzleItemsDataStorage::PuzzleItemsData).Required();
}

const PuzzleItemData* PuzzleItemsDataStorage::GetPuzzleItemData(PuzzleItemsEnum type) const {
    auto found = std::ranges::find(PuzzleItemsData, type, &PuzzleItemData::PuzzleType);
    // The pointer leads into the storage's own vector, so it holds only until that vector changes.
    return found == PuzzleItemsData.end() ? nullptr : &*found;
}

void PuzzleDifficultyToSizeData::Fields(engine::FieldTable<PuzzleDifficultyToSizeData>& t) {
    t.Add("difficulty", &PuzzleDifficultyToSizeData::Difficulty).Required();
    t.Add("size", &PuzzleDifficultyToSizeData::Size).Required();
}

int GapsFor(const std::vector<PuzzleDifficultyToSizeData>& settings, DifficultyType difficulty) {
    auto found = std::ranges::find(settings, difficulty, &PuzzleDifficultyToSizeData::Difficulty);
    if (found == settings.end())
        throw std::invalid_argument(
            fmt::format("No number of gaps for the difficulty {}", engine::EnumName(difficulty)));
    return found->Size;
}

std::string ItemsList(const std::vector<PuzzleItemsEnum>& items) {
    std::string list;
    for (auto item : items) {
        // Mirror and Soap give "Mirror, Soap"; no items give an empty string.
        if (!list.empty()) list += ", ";
        list += engine::EnumName(item);
    }
    return list;
}

}  // namespace games::fill_the_gaps
