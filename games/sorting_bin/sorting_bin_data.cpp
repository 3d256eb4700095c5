/*
 * Binds the game's tables to their data fields, looks rows up in them and draws the litter of a
 * level. The lookups scan in table order and answer with the first match or null. LocationAt and
 * NextLocationIndex turn a stored index into a location and move it on, and DrawLevelItems joins a
 * level's row with the pieces allowed in that location.
 */
#include "games/sorting_bin/sorting_bin_data.hpp"

#include "foundation/collections/random_list.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::sorting_bin {

void LevelConfig::Fields(engine::FieldTable<LevelConfig>& t) {
    t.Add("levelId", &LevelConfig::Id).Required();
    t.Add("categories", &LevelConfig::Categories).Required();
    t.Add("itemsNumberToCollectOnZone", &LevelConfig::ItemsNumberToCollectOnZone).Required();
    t.Add("itemsNumberToSort", &LevelConfig::ItemsNumberToSort).Required();
}

void LevelsConfig::Fields(engine::FieldTable<LevelsConfig>& t) { t.Add("levels", &LevelsConfig::Levels).Required(); }

// The pointer leads into Levels, so it holds only while that vector is left unchanged. The other
// two row lookups return the same kind of pointer.
const LevelConfig* LevelsConfig::GetLevelById(LevelId id) const {
    for (const auto& level : Levels)
        if (level.Id == id) return &level;
    return nullptr;
}

void ItemConfig::Fields(engine::FieldTable<ItemConfig>& t) {
    t.Add("category", &ItemConfig::Category).Required();
    t.Add("type", &ItemConfig::Type).Required();
    t.Add("sprite", &ItemConfig::Sprite).Required();
    t.Add("allowedLocations", &ItemConfig::AllowedLocations).Required();
}

glm::vec4 ItemConfig::GetItemColor() const {
    switch (Category) {
        case GarbageCategory::Glass:
            return {0.3f, 0.8f, 0.8f, 1};
        case GarbageCategory::Metal:
            return {0.35f, 0.5f, 0.8f, 1};
        case GarbageCategory::Organic:
            return {1.0f, 1.0f, 0.6f, 1};
        case GarbageCategory::Paper:
            return {0.45f, 0.8f, 0.6f, 1};
        case GarbageCategory::Plastic:
            return {0.6f, 0.5f, 0.8f, 1};
        default:
            return {1, 0, 0, 1};
    }
}

void ItemsConfig::Fields(engine::FieldTable<ItemsConfig>& t) { t.Add("data", &ItemsConfig::Data).Required(); }

std::vector<ItemConfig> ItemsConfig::GetCategoryItemsForLocation(GarbageCategory category, LocationId location) const {
    std::vector<ItemConfig> found;
    for (const auto& item : Data)
        if (item.Category == category &&
            std::ranges::find(item.AllowedLocations, location) != item.AllowedLocations.end())
            found.push_back(item);
    return found;
}

const ItemConfig* ItemsConfig::GetItemConfigByType(ItemType type) const {
    for (const auto& item : Data)
        if (item.Type == type) return &item;
    return nullptr;
}

void BinConfig::Fields(engine::FieldTable<BinConfig>& t) {
    t.Add("category", &BinConfig::Category).Required();
    t.Add("garbagePrefab", &BinConfig::GarbagePrefab).Required();
    t.Add("garbageSprite", &BinConfig::GarbageSprite).Required();
    // The one field not marked as required; BinConfig starts it as opaque white.
    t.Add("color", &BinConfig::Color);
}

void BinsConfig::Fields(engine::FieldTable<BinsConfig>& t) { t.Add("data", &BinsConfig::Data).Required(); }

const BinConfig* BinsConfig::GetBinConfig(GarbageCategory category) const {
    for (const auto& bin : Data)
        if (bin.Category == category) return &bin;
    return nullptr;
}

// Stored indexes may be out of range: 1 gives Gardens, while -1 and 3 both give the first entry,
// Beach.
LocationId LocationAt(int index) {
    constexpr int count = static_cast<int>(std::size(LocationsSequence));
    return LocationsSequence[index >= 0 && index < count ? index : 0];
}

// An index out of range counts as 0, just as LocationAt shows it, so 7 moves on to 1. The last
// index, 2, wraps to 0.
int NextLocationIndex(int index) {
    constexpr int count = static_cast<int>(std::size(LocationsSequence));
    if (index < 0 || index >= count) index = 0;
    return index + 1 < count ? index + 1 : 0;
}

std::vector<ItemConfig> DrawLevelItems(const LevelConfig& level, const ItemsConfig& items, LocationId location) {
    std::vector<ItemConfig> drawn;
    // Also keeps the division below from dividing by zero.
    if (level.Categories.empty()) return drawn;
    // Whole division drops the remainder: with 3 per zone, two categories get 6 / 2 = 3 pieces
    // each, but four get 6 / 4 = 1 each, four in all. The cast keeps the sum signed.
    const int each = 2 * level.ItemsNumberToCollectOnZone / static_cast<int>(level.Categories.size());
    for (GarbageCategory category : level.Categories) {
        auto allowed = items.GetCategoryItemsForLocation(category, location);
        if (allowed.empty())
            throw std::invalid_argument(
                fmt::format("No {} litter may lie in {}", engine::EnumName(category), engine::EnumName(location)));
        // A new deal for each category, made only after the empty check, since Get needs something
        // to deal. With two allowed pieces and three to draw, one comes twice. The result stays
        // grouped by category.
        foundation::RandomList<ItemConfig> deal(std::move(allowed));
        for (int i = 0; i < each; ++i) drawn.push_back(deal.Get());
    }
    return drawn;
}

}  // namespace games::sorting_bin
