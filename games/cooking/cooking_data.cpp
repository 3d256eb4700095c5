/*
 * Describes how the foods and recipes are read from authored data, looks them up, and checks that
 * they can be played together. The field tables bind the records to their keys, and the two
 * storages then answer lookups by scanning their vectors from the front. The check walks the
 * recipes using those same lookups, so it judges a recipe by what the game would find.
 */
#include "games/cooking/cooking_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace games::cooking {

void FoodItemData::Fields(engine::FieldTable<FoodItemData>& t) {
    t.Add("Type", &FoodItemData::Type).Required();
    t.Add("Audio", &FoodItemData::Audio).Required();
    t.Add("DefaultSprite", &FoodItemData::DefaultSprite).Required();
    t.Add("DrawnSprite", &FoodItemData::DrawnSprite).Required();
    t.Add("LocalizationKey", &FoodItemData::LocalizationKey).Required();
}

void FoodItemDataStorage::Fields(engine::FieldTable<FoodItemDataStorage>& t) {
    t.Add("Data", &FoodItemDataStorage::Data);
}

const FoodItemData* FoodItemDataStorage::GetFoodItemData(FoodItemType type) const {
    auto found = std::find_if(Data.begin(), Data.end(), [type](const FoodItemData& d) { return d.Type == type; });
    // The pointer reaches into Data itself, so it holds only while that vector is neither changed
    // nor destroyed.
    return found == Data.end() ? nullptr : &*found;
}

std::vector<const FoodItemData*> FoodItemDataStorage::GetFoodItemData(const std::vector<FoodItemType>& types) const {
    std::vector<const FoodItemData*> records;
    for (FoodItemType type : types)
        if (const FoodItemData* record = GetFoodItemData(type)) records.push_back(record);
    return records;
}

std::vector<std::string> FoodItemDataStorage::LocalizationKeys() const {
    std::vector<std::string> keys;
    for (const auto& record : Data) {
        const auto& key = record.LocalizationKey;
        // The character is taken as unsigned because std::isspace is undefined for negative
        // values, which bytes of UTF-8 text can be. An empty key has no character to find and is
        // left out like a blank one.
        if (std::any_of(key.begin(), key.end(), [](unsigned char c) { return !std::isspace(c); })) keys.push_back(key);
    }
    return keys;
}

void RecipeData::Fields(engine::FieldTable<RecipeData>& t) {
    t.Add("Id", &RecipeData::Id).Required();
    t.Add("Type", &RecipeData::Type).Required();
    t.Add("MealTemplate", &RecipeData::MealTemplate).Required();
    t.Add("Ingredients", &RecipeData::Ingredients).Required();
}

bool RecipeData::IsPartOfRecipe(FoodItemType type) const {
    return std::find(Ingredients.begin(), Ingredients.end(), type) != Ingredients.end();
}

void RecipeDataStorage::Fields(engine::FieldTable<RecipeDataStorage>& t) { t.Add("Data", &RecipeDataStorage::Data); }

const RecipeData& RecipeDataStorage::GetRecipe(const std::string& levelId) const {
    for (const auto& recipe : Data)
        if (recipe.Id == levelId) return recipe;
    throw std::invalid_argument("RecipeData with ID " + levelId + " not found.");
}

void CheckCookingData(const RecipeDataStorage& recipes, const FoodItemDataStorage& foods, int wrongPlaces) {
    std::set<std::string> ids;
    for (const auto& recipe : recipes.Data) {
        // Throws on the first problem, so the checks below it run only for a recipe that passed
        // those above.
        auto refuse = [&recipe](const std::string& problem) {
            throw std::invalid_argument(fmt::format("RecipeData {}: {}", recipe.Id, problem));
        };
        // GetRecipe returns the first match, so a second recipe with the same id could never be
        // reached.
        if (!ids.insert(recipe.Id).second) refuse("a second recipe has this id");
        if (recipe.Ingredients.empty()) refuse("it has no ingredients");
        if (recipe.MealTemplate.empty()) refuse("it names no meal");
        std::set<FoodItemType> seen;
        for (FoodItemType type : recipe.Ingredients) {
            if (!seen.insert(type).second) refuse(fmt::format("{} is listed twice", engine::EnumName(type)));
            if (!foods.GetFoodItemData(type)) refuse(fmt::format("{} has no food record", engine::EnumName(type)));
        }
        // A set counts types, not records. With foods Egg, Milk, Milk and a recipe of Egg, the set
        // holds Milk alone, so a round needing two wrong foods is refused although two records lie
        // outside.
        std::set<FoodItemType> others;
        for (const auto& food : foods.Data)
            if (!recipe.IsPartOfRecipe(food.Type)) others.insert(food.Type);
        if (static_cast<int>(others.size()) < wrongPlaces)
            refuse(fmt::format("{} foods lie outside it where a round lays {}", others.size(), wrongPlaces));
    }
}

}  // namespace games::cooking
