#pragma once
// The cooking game's authored data: every food a child can meet, with its pictures, spoken name
// and caption, and the recipes, one a level, found by the level's id.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/cooking/cooking_enums.hpp"

#include <string>
#include <vector>

namespace games::cooking {

struct FoodItemData {
    FoodItemType Type = FoodItemType::None;
    FoodAudioEnum Audio = FoodAudioEnum::None;       // the spoken name
    engine::AssetRef<engine::Sprite> DefaultSprite;  // the item in the kitchen
    engine::AssetRef<engine::Sprite> DrawnSprite;    // its drawn icon on the progress board
    std::string LocalizationKey;                     // its caption
    static void Fields(engine::FieldTable<FoodItemData>& t);
};

struct FoodItemDataStorage {
    std::vector<FoodItemData> Data;
    static void Fields(engine::FieldTable<FoodItemDataStorage>& t);

    // The first record of the type, or null.
    const FoodItemData* GetFoodItemData(FoodItemType type) const;
    // The first record of each type in turn: a type without one is skipped, a type listed twice
    // gives its record twice.
    std::vector<const FoodItemData*> GetFoodItemData(const std::vector<FoodItemType>& types) const;
    // Every caption key that is not blank, in storage order, for the translators' lists.
    std::vector<std::string> LocalizationKeys() const;
};

struct RecipeData {
    std::string Id;  // the id of the level that plays it
    RecipeType Type = RecipeType::Cake;
    std::string MealTemplate;               // the scene's meal object the child feeds Tibo
    std::vector<FoodItemType> Ingredients;  // in the progress board's order
    static void Fields(engine::FieldTable<RecipeData>& t);

    bool IsPartOfRecipe(FoodItemType type) const;
};

struct RecipeDataStorage {
    std::vector<RecipeData> Data;
    static void Fields(engine::FieldTable<RecipeDataStorage>& t);

    // The first recipe of the id; throws std::invalid_argument naming the id when there is none.
    const RecipeData& GetRecipe(const std::string& levelId) const;
};

// Refuses, naming the recipe, a recipe the game could not play: no ingredients, an ingredient
// listed twice or without a food record, a meal not named, or fewer foods outside it than a
// round of standing food lays wrong ones (`wrongPlaces`).
void CheckCookingData(const RecipeDataStorage& recipes, const FoodItemDataStorage& foods, int wrongPlaces);

}  // namespace games::cooking
