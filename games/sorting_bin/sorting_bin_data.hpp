#pragma once
// The sorting bins game's tables: the levels (their categories and how many pieces are collected
// and sorted), the pieces of litter (category, picture, where they may lie) and the bins' looks;
// and the rules that draw a level's litter and turn the locations.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/sorting_bin/sorting_bin_enums.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace games::sorting_bin {

struct LevelConfig {
    sorting_bin::LevelId Id = LevelId::None;
    std::vector<GarbageCategory> Categories;
    int ItemsNumberToCollectOnZone = 3;
    int ItemsNumberToSort = 5;
    static void Fields(engine::FieldTable<LevelConfig>& t);
};

struct LevelsConfig {
    std::vector<LevelConfig> Levels;
    static void Fields(engine::FieldTable<LevelsConfig>& t);
    // The first row of the id; null when there is none.
    const LevelConfig* GetLevelById(LevelId id) const;
};

struct ItemConfig {
    GarbageCategory Category = GarbageCategory::None;
    ItemType Type = ItemType::None;
    engine::AssetRef<engine::Sprite> Sprite;
    std::vector<LocationId> AllowedLocations;
    static void Fields(engine::FieldTable<ItemConfig>& t);
    // A colour by the category; opaque red for none.
    glm::vec4 GetItemColor() const;
};

struct ItemsConfig {
    std::vector<ItemConfig> Data;
    static void Fields(engine::FieldTable<ItemsConfig>& t);
    // The pieces of the category allowed in the location, in table order.
    std::vector<ItemConfig> GetCategoryItemsForLocation(GarbageCategory category, LocationId location) const;
    const ItemConfig* GetItemConfigByType(ItemType type) const;
};

struct BinConfig {
    GarbageCategory Category = GarbageCategory::None;
    // What shows in the open bin, made under the bin's placeholder.
    engine::Handle<engine::SceneObject> GarbagePrefab;
    engine::AssetRef<engine::Sprite> GarbageSprite;
    glm::vec4 Color{1};
    static void Fields(engine::FieldTable<BinConfig>& t);
};

// The bins' looks, a component so that each bin's contents template is a scene object.
struct BinsConfig {
    std::vector<BinConfig> Data;
    static void Fields(engine::FieldTable<BinsConfig>& t);
    const BinConfig* GetBinConfig(GarbageCategory category) const;
};

// The locations played in turn, one step per won level.
inline constexpr LocationId LocationsSequence[] = {LocationId::Beach, LocationId::Gardens, LocationId::Town};
// The location of a stored index; an index the sequence does not hold gives the first location.
LocationId LocationAt(int index);
// The index stored after a won level in the location of `index`.
int NextLocationIndex(int index);

// A level's litter: for each category in turn, (2 x perZone) / categories pieces allowed in the
// location, dealt without repeating one until all of that category were dealt. Throws
// std::invalid_argument for a category with no piece allowed in the location.
std::vector<ItemConfig> DrawLevelItems(const LevelConfig& level, const ItemsConfig& items, LocationId location);

}  // namespace games::sorting_bin
