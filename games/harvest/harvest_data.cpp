/*
 * Binds the authored records to the names they carry in the data and answers lookups on the loaded
 * tables. The getters walk a vector from the front and return a reference into it, so the table
 * must stay alive and unchanged for as long as the caller keeps the result. SpeedController builds
 * on one of these tables: it keeps a speed type and, beside it, the speed worked out from that
 * type. The free functions at the end turn crops and meals into ids, basket child indexes, doors
 * and skins, without any state.
 */
#include "games/harvest/harvest_data.hpp"

#include "engine/data/field_table.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::harvest {

void LevelData::Fields(engine::FieldTable<LevelData>& t) {
    t.Add("LevelId", &LevelData::LevelId).Required();
    t.Add("EnvironmentType", &LevelData::Environment).Required();
    t.Add("AvailableItems", &LevelData::AvailableItems).Required();
}

void LevelsDataStorage::Fields(engine::FieldTable<LevelsDataStorage>& t) {
    // The list is not marked required, unlike the fields of a record; GetLevelData is where an
    // empty one is caught.
    t.Add("levelsData", &LevelsDataStorage::LevelsData);
}

const LevelData& LevelsDataStorage::GetLevelData(const std::string& levelId) const {
    // An empty table gets its own exception, so that a table that was never filled can be told
    // from a mistyped id.
    if (LevelsData.empty())
        throw std::length_error("Levels data is null or empty in LevelDataStorage. Please check the configuration.");
    for (const auto& level : LevelsData)
        if (level.LevelId == levelId) return level;
    throw std::out_of_range(
        fmt::format("Level data with ID {} not found in LevelDataStorage. Please check the configuration.", levelId));
}

void ItemData::Fields(engine::FieldTable<ItemData>& t) {
    t.Add("Type", &ItemData::Type).Required();
    t.Add("MealType", &ItemData::Meal).Required();
    t.Add("AudioType", &ItemData::AudioType).Required();
    t.Add("Sprite", &ItemData::Sprite).Required();
    t.Add("BasketView", &ItemData::BasketView).Required();
    // This field and the next are not marked required: their defaults stand for a crop without a
    // place and a picture without a turn.
    t.Add("PlaceTemplate", &ItemData::PlaceTemplate);
    t.Add("ProgressBarImageRotation", &ItemData::ProgressBarImageRotation);
}

void ItemStorage::Fields(engine::FieldTable<ItemStorage>& t) { t.Add("itemsData", &ItemStorage::ItemsData); }

// Types are compared for equality and not as flags, so a set such as TreeFruits (31) does not find
// the record of Apple (2). An empty table ends in the same exception as an unknown type.
const ItemData& ItemStorage::GetItemData(ItemType type) const {
    for (const auto& item : ItemsData)
        if (item.Type == type) return item;
    throw std::out_of_range(fmt::format("Item data not found for type: {}", engine::EnumName(type)));
}

void MealData::Fields(engine::FieldTable<MealData>& t) {
    t.Add("MealType", &MealData::Meal).Required();
    t.Add("View", &MealData::View).Required();
}

void MealStorage::Fields(engine::FieldTable<MealStorage>& t) { t.Add("meals", &MealStorage::Meals); }

const MealData& MealStorage::GetMealData(MealType type) const {
    if (Meals.empty())
        throw std::length_error("Meal data is null or empty in MealStorage. Please check the configuration.");
    for (const auto& meal : Meals)
        if (meal.Meal == type) return meal;
    throw std::out_of_range(fmt::format("Meal data for type {} not found.", engine::EnumName(type)));
}

void SpeedFactorData::Fields(engine::FieldTable<SpeedFactorData>& t) {
    t.Add("SpeedType", &SpeedFactorData::Speed).Required();
    t.Add("SpeedFactor", &SpeedFactorData::SpeedFactor).Required();
}

void SpeedStorage::Fields(engine::FieldTable<SpeedStorage>& t) {
    t.Add("speedFactors", &SpeedStorage::SpeedFactors);
    t.Add("DefaultSpeed", &SpeedStorage::DefaultSpeed).Required();
}

const SpeedFactorData& SpeedStorage::GetSpeedFactor(SpeedType type) const {
    if (SpeedFactors.empty())
        throw std::length_error("Speed factors are null or empty in SpeedStorage. Please check the configuration.");
    for (const auto& factor : SpeedFactors)
        if (factor.Speed == type) return factor;
    throw std::out_of_range(fmt::format("Speed factor not found for type: {}", engine::EnumName(type)));
}

// Keeps a pointer to the storage, which must outlive the controller. The speed is worked out at
// once, so the table needs a factor for Slow already here, or construction throws.
SpeedController::SpeedController(const SpeedStorage& storage) : _storage(&storage) { UpdateSpeed(); }

void SpeedController::ChangeSpeed(SpeedType type) {
    // Set before the update, because UpdateSpeed looks the factor up by this member.
    _type = type;
    UpdateSpeed();
}

void SpeedController::ChangeSpeed(int step) {
    // Stepping relies on Slow, Default and Fast being the consecutive values 1, 2 and 3. From Slow
    // a step of -1 gives 0 and is held at 1; from SuperFast (4) a step of +1 gives 5 and comes
    // back to Fast.
    const int stepped = std::clamp(static_cast<int>(_type) + step, static_cast<int>(SpeedType::Slow),
                                   static_cast<int>(SpeedType::Fast));
    ChangeSpeed(static_cast<SpeedType>(stepped));
}

void SpeedController::LimitSpeedType() {
    _type = static_cast<SpeedType>(
        std::clamp(static_cast<int>(_type), static_cast<int>(SpeedType::Slow), static_cast<int>(SpeedType::Fast)));
}

// The product is stored so that reading the speed in each frame needs no table search. A default
// speed of 2 with a factor of 1.5 gives 3.
void SpeedController::UpdateSpeed() { _speed = _storage->DefaultSpeed * _storage->GetSpeedFactor(_type).SpeedFactor; }

std::string HarvestLevelId(EnvironmentType environment, ItemType item) {
    return fmt::format("{}_{}", engine::EnumName(environment), engine::EnumName(item));
}

int BasketPortionIndex(int collectedBefore, int requiredCount, int portionsCount) {
    // With 7 required and 7 portions, the first crop (0 before it) shows child 6 and the seventh
    // shows child 0. With only 5 portions the first two crops give 6 and 5, which are out of
    // range, so both return -1.
    const int index = requiredCount - 1 - collectedBefore;
    return index >= 0 && index < portionsCount ? index : -1;
}

bool ServedAsJuice(MealType mealType) {
    switch (mealType) {
        case MealType::YellowJuice:
        case MealType::RedJuice:
        case MealType::VioletJuice:
            return true;
        case MealType::Salad:
        case MealType::GrilledVegetables:
            return false;
        // MealType::None ends here too, so a record whose meal was left unset is reported and not
        // sent to a door.
        default:
            throw std::out_of_range(fmt::format("mealType: {} is no meal", engine::EnumName(mealType)));
    }
}

std::string JuiceSkin(MealType mealType) {
    switch (mealType) {
        case MealType::YellowJuice:
            return "orange";
        case MealType::RedJuice:
            return "red";
        case MealType::VioletJuice:
            return "violet";
        // Salad, GrilledVegetables and None throw, so callers must ask for a skin only where
        // ServedAsJuice is true.
        default:
            throw std::invalid_argument(
                fmt::format("Unsupported MealType for JuiceMealView: {}", engine::EnumName(mealType)));
    }
}

}  // namespace games::harvest
