/*
 * Checks two lookups of game data: a provider that loads the games structure through the asset
 * system and keeps it until disposed, and a storage that finds traced words by id. The fixture
 * installs a loader whose assets the tests swap by key and whose load count shows when the
 * provider really loads.
 */
#include "games/framework/data/games_structure.hpp"
#include "games/framework/learning/element_colors.hpp"
#include "games/framework/learning/traced_words_data_storage.hpp"
#include "ui/core/testing/test_assets.hpp"

#include <gtest/gtest.h>

namespace games {
namespace {

class GamesStructureTest : public ::testing::Test {
protected:
    void SetUp() override { ui::testing::InitializeTestAssets(loader, engine::New<ui::testing::RecipeInstantiater>()); }
    void TearDown() override { services::assets::AssetsSystem::Reset(); }

    static engine::Ref<GamesStructureStorage> Structure(std::vector<std::string> ids) {
        std::vector<engine::Ref<GameDataStorage>> storages;
        for (auto& id : ids)
            storages.push_back(engine::New<GameDataStorage>(
                std::make_shared<GameData>(std::move(id), GameType::Cooking, DifficultyType::Easy,
                                           std::vector<DifficultyType>{}, std::vector<LevelRef>{})));
        return engine::New<GamesStructureStorage>(std::move(storages));
    }

    engine::Ref<ui::testing::HeldAssetsLoader> loader = engine::New<ui::testing::HeldAssetsLoader>();
};

TEST_F(GamesStructureTest, TheStructureIsLoadedOnceAndAgainAfterItsHandleIsGone) {
    // "b" before "a", so that the check on the first game shows the stored order is kept, not
    // sorted.
    loader->assets["GamesStructure"] = Structure({"b", "a"});
    GamesStructureProvider provider{std::string(GamesStructureProvider::DefaultKey)};
    const auto& games = provider.Structure().GamesData();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0]->GameId(), "b");
    // The same address and a count of one show that the second call reuses the loaded structure.
    // `games` refers into it and isn't read again after Dispose.
    EXPECT_EQ(&provider.Structure().GamesData(), &games);
    EXPECT_EQ(loader->loads, 1);

    provider.Dispose();
    loader->assets["GamesStructure"] = Structure({"c"});
    EXPECT_EQ(provider.Structure().GamesData()[0]->GameId(), "c");
    EXPECT_EQ(loader->loads, 2);

    provider.Dispose();
    loader->assets.clear();
    EXPECT_THROW(provider.Structure(), std::runtime_error);
}

TEST(TracedWordsTest, WordsAreFoundByExactIdAndAnUnknownIdNamesItself) {
    // Ids differ by case, and "cat" occurs twice: the first entry wins, so "Words/Second" is never
    // returned.
    TracedWordsDataStorage words(
        {{"cat", {}, "Words/Cat", {}}, {"Cat", {}, "Words/BigCat", {}}, {"cat", {}, "Words/Second", {}}});
    EXPECT_EQ(words.GetSpriteData("Cat").LocalizationKey, "Words/BigCat");
    EXPECT_EQ(words.GetSpriteData("cat").LocalizationKey, "Words/Cat");
    // Caught by hand instead of with EXPECT_THROW, because the message must name the id asked for.
    try {
        words.GetSpriteData("dog");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "There is no spriteData with id dog");
    }
}

}  // namespace
}  // namespace games
