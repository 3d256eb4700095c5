// The kitchen's authored foods and recipes, read from the baked pack as the game reads them: every
// food has its record, pictures, caption and spoken name in each language, and every recipe can
// be played.

#include "cmake/build_tree.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/data/data_asset.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/window/testing/drawing_context.hpp"
#include "games/cooking/cooking_data.hpp"
#include "games/cooking/module.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::cooking {
namespace {

// Opens the real pack anew for each test and reads assets from it through a registry filled by the
// game's own registration.
class CookingContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::DrawingContextWindow();  // the pictures become textures
        pack = engine::ContentPack::Open(PELLO_CONTENT_DIR);
        RegisterTypes(registry);
        assets = std::make_unique<engine::ContentAssets>(pack, "en", &registry);
    }

    // The cast is not checked at run time, so T must be the record type that the asset under this
    // key really holds.
    template <typename T>
    std::shared_ptr<const T> Read(const char* key) {
        engine::ReadOptions options;
        options.registry = &registry;
        options.assets = assets.get();
        return std::static_pointer_cast<const T>(engine::ReadDataAsset(pack->DataAssetSource(key), options).value);
    }

    // Members are destroyed in reverse order, so the assets object goes before the registry it
    // points to.
    engine::Ref<engine::ContentPack> pack;
    engine::TypeRegistry registry;
    std::unique_ptr<engine::ContentAssets> assets;
};

TEST_F(CookingContentTest, EveryFoodHasItsPicturesCaptionAndNameInEachLanguage) {
    const auto foods = Read<FoodItemDataStorage>("cooking_food");
    std::set<FoodItemType> types;
    for (const auto& food : foods->Data) {
        // The insert reports false for a type already in the set, which catches a food recorded
        // twice.
        EXPECT_TRUE(types.insert(food.Type).second) << engine::EnumName(food.Type) << " twice";
        EXPECT_TRUE(food.DefaultSprite) << engine::EnumName(food.Type);
        EXPECT_TRUE(food.DrawnSprite) << engine::EnumName(food.Type);
        // The two enumerations are matched by member name, not by value, so a food added to one
        // needs the same name in the other.
        EXPECT_EQ(engine::EnumName(food.Audio), engine::EnumName(food.Type));
        for (const char* language : {"en", "es", "ar"}) {
            EXPECT_TRUE(pack->HasText(food.LocalizationKey, language)) << food.LocalizationKey << " in " << language;
            // The voice key is the prefix plus the member's name, for example Food_Egg.
            EXPECT_TRUE(pack->HasVoice("Food_" + engine::EnumName(food.Audio), language))
                << engine::EnumName(food.Audio) << " in " << language;
        }
    }
    // Types in the set are distinct, so this count together with the absence of None below proves
    // that no food lacks a record.
    EXPECT_EQ(types.size(), engine::TableOfEnum<FoodItemType>().Members().size() - 1) << "every food but None";
    EXPECT_EQ(types.count(FoodItemType::None), 0u);
}

TEST_F(CookingContentTest, EveryRecipeCanBePlayed) {
    const auto foods = Read<FoodItemDataStorage>("cooking_food");
    const auto recipes = Read<RecipeDataStorage>("cooking_recipes");
    // Three standing places a round: two foods outside each recipe at least.
    EXPECT_NO_THROW(CheckCookingData(*recipes, *foods, 2));
    std::set<RecipeType> dishes;
    // The check above throws at its first problem, while these expectations go on and name each
    // recipe outside the limits of two to four ingredients.
    for (const auto& recipe : recipes->Data) {
        dishes.insert(recipe.Type);
        EXPECT_GE(recipe.Ingredients.size(), 2u) << recipe.Id << ": the board shows two slots at least";
        EXPECT_LE(recipe.Ingredients.size(), 4u) << recipe.Id << ": the board has four slots";
    }
    // Several recipes for one dish count once in the set, so equal sizes mean that no member of
    // the enumeration is left without a recipe.
    EXPECT_EQ(dishes.size(), engine::TableOfEnum<RecipeType>().Members().size()) << "a recipe for every dish";
}

}  // namespace
}  // namespace games::cooking
