#pragma once
// The fill-the-gaps game's data: the name and voice of every object a location can leave out, and
// how many gaps each difficulty opens.

#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "games/fill_the_gaps/fill_the_gaps_enums.hpp"
#include "games/framework/data/game_enums.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::fill_the_gaps {

struct PuzzleItemData {
    PuzzleItemsEnum PuzzleType = PuzzleItemsEnum::None;
    // The voice that says the name.
    engine::EnumKey AudioKey;
    // The written name's text key.
    std::string LocalizationId;
    static void Fields(engine::FieldTable<PuzzleItemData>& t);
};

struct PuzzleItemsDataStorage {
    std::vector<PuzzleItemData> PuzzleItemsData;
    static void Fields(engine::FieldTable<PuzzleItemsDataStorage>& t);

    // The first entry of the type; null when none has it.
    const PuzzleItemData* GetPuzzleItemData(PuzzleItemsEnum type) const;
};

struct PuzzleDifficultyToSizeData {
    DifficultyType Difficulty = DifficultyType::Easy;
    int Size = 0;
    static void Fields(engine::FieldTable<PuzzleDifficultyToSizeData>& t);
};

// The gaps of the first entry for the difficulty; throws std::invalid_argument naming the
// difficulty when none has it.
int GapsFor(const std::vector<PuzzleDifficultyToSizeData>& settings, DifficultyType difficulty);

// The items' names joined by ", ", as the analytics send them.
std::string ItemsList(const std::vector<PuzzleItemsEnum>& items);

}  // namespace games::fill_the_gaps
