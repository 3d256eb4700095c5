// The food and recipe records' lookups, and the refusal of a recipe the game could not play.

#include "games/cooking/cooking_data.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace games::cooking {
namespace {

// Without a key the record has an empty caption key, which the caption test below uses as one of
// its blank cases.
FoodItemData Food(FoodItemType type, std::string key = "") {
    FoodItemData record;
    record.Type = type;
    record.LocalizationKey = std::move(key);
    return record;
}

// Sets a meal template in every recipe, so that a refusal in the tests comes from the id or the
// ingredients unless a test clears the template itself.
RecipeData Recipe(std::string id, std::vector<FoodItemType> ingredients) {
    RecipeData recipe;
    recipe.Id = std::move(id);
    recipe.MealTemplate = "/Meals/Pizza";
    recipe.Ingredients = std::move(ingredients);
    return recipe;
}

TEST(CookingData, FoodLookupsTakeTheFirstRecordAndSkipTypesWithoutOne) {
    FoodItemDataStorage foods;
    foods.Data = {Food(FoodItemType::Egg, "egg"), Food(FoodItemType::Milk, "milk"), Food(FoodItemType::Egg, "egg_2")};
    // Two records have the type Egg, and the earlier one is returned, not egg_2.
    EXPECT_EQ(foods.GetFoodItemData(FoodItemType::Egg)->LocalizationKey, "egg");
    EXPECT_EQ(foods.GetFoodItemData(FoodItemType::Kiwi), nullptr);

    // A type without a record is left out of the board's list, a repeated one comes twice.
    const auto board =
        foods.GetFoodItemData({FoodItemType::Milk, FoodItemType::Kiwi, FoodItemType::Egg, FoodItemType::Milk});
    // Four types are asked for and three records come back: Kiwi has none, and Milk comes twice.
    // The order is that of the request, not of the storage.
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0]->LocalizationKey, "milk");
    EXPECT_EQ(board[1]->LocalizationKey, "egg");
    EXPECT_EQ(board[2]->LocalizationKey, "milk");
}

TEST(CookingData, CaptionKeysLeaveOutBlankOnes) {
    FoodItemDataStorage foods;
    foods.Data = {Food(FoodItemType::Egg, "egg"), Food(FoodItemType::Milk, " \t"), Food(FoodItemType::Kiwi),
                  Food(FoodItemType::Honey, "honey")};
    // Both a key of only white space and an empty one are dropped, and the rest keep their order.
    EXPECT_EQ(foods.LocalizationKeys(), (std::vector<std::string>{"egg", "honey"}));
}

TEST(CookingData, ARecipeIsFoundByItsLevelIdTheFirstWinning) {
    RecipeDataStorage recipes;
    recipes.Data = {Recipe("cake", {FoodItemType::Egg}), Recipe("pizza", {FoodItemType::Cheese}),
                    Recipe("cake", {FoodItemType::Milk})};
    EXPECT_EQ(recipes.GetRecipe("cake").Ingredients, std::vector<FoodItemType>{FoodItemType::Egg});
    EXPECT_TRUE(recipes.GetRecipe("pizza").IsPartOfRecipe(FoodItemType::Cheese));
    EXPECT_FALSE(recipes.GetRecipe("pizza").IsPartOfRecipe(FoodItemType::Egg));
    // A missing id is reported by an exception that quotes it, not by an empty recipe. The
    // explicit try is there to compare the whole message.
    try {
        recipes.GetRecipe("Cake");
        FAIL() << "an id differing in case was found";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "RecipeData with ID Cake not found.");
    }
}

TEST(CookingData, ARecipeTheGameCouldNotPlayIsRefusedByName) {
    FoodItemDataStorage foods;
    foods.Data = {Food(FoodItemType::Egg), Food(FoodItemType::Milk), Food(FoodItemType::Flour),
                  Food(FoodItemType::Kiwi), Food(FoodItemType::Honey)};
    // Every recipe is checked beside a valid one with the id ok, so a case can bring about a
    // repeated id simply by using that name. The last argument asks for two foods outside each
    // recipe.
    auto check = [&foods](RecipeData recipe) {
        RecipeDataStorage recipes;
        recipes.Data = {Recipe("ok", {FoodItemType::Egg}), std::move(recipe)};
        CheckCookingData(recipes, foods, 2);
    };
    // Five foods less three ingredients leave exactly two outside, the smallest number that
    // passes.
    EXPECT_NO_THROW(check(Recipe("cake", {FoodItemType::Egg, FoodItemType::Milk, FoodItemType::Flour})));
    // Each case breaks one rule and gives the full message expected. In the crowded one, five
    // foods less four ingredients leave one outside where two are needed.
    struct Case {
        RecipeData recipe;
        const char* problem;
    } cases[] = {
        {Recipe("empty", {}), "RecipeData empty: it has no ingredients"},
        {Recipe("twice", {FoodItemType::Egg, FoodItemType::Egg}), "RecipeData twice: Egg is listed twice"},
        {Recipe("unknown", {FoodItemType::Salami}), "RecipeData unknown: Salami has no food record"},
        {Recipe("ok", {FoodItemType::Milk}), "RecipeData ok: a second recipe has this id"},
        {Recipe("crowded", {FoodItemType::Egg, FoodItemType::Milk, FoodItemType::Flour, FoodItemType::Kiwi}),
         "RecipeData crowded: 1 foods lie outside it where a round lays 2"},
    };
    for (auto& c : cases) {
        try {
            check(c.recipe);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.problem << " was taken";
        } catch (const std::invalid_argument& e) {
            // The comparison is exact, so rewording a message in the check means changing it here
            // too.
            EXPECT_STREQ(e.what(), c.problem);
        }
    }
    // Valid except for its cleared meal template, so that alone must cause the refusal. Only the
    // exception's type is checked here, not its text.
    auto unnamed = Recipe("unnamed", {FoodItemType::Egg});
    unnamed.MealTemplate.clear();
    EXPECT_THROW(check(unnamed), std::invalid_argument);
}

}  // namespace
}  // namespace games::cooking
