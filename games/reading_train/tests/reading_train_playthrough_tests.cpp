// The reading train played through the framework's playthrough, with the game's own entry of the
// game tables: won by touch from the first-launch tutorials on, and left at random moments; then
// the shipped levels.

#include "engine/content/content_assets.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/layout/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/reading_train/module.hpp"
#include "games/reading_train/reading_train_game.hpp"
#include "games/reading_train/reading_train_scene.hpp"

namespace games::reading_train::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &layout::RegisterTypes, &RegisterTypes},
    &ReadingTrainScene::ClipSource,
    {&engine::TableOfEnum<ReadingTrainAudioEnum>(), &engine::TableOfEnum<ReadingTrainWord>(),
     &engine::TableOfEnum<WordPart>(), &engine::TableOfEnum<Sentence>()});

}  // namespace

static games::testing::GameUnderTest ReadingTrain() {
    return games::testing::UnderTestFromPack(&Register, GameType::ReadingTrain, PELLO_CONTENT_DIR);
}

namespace {

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(ReadingTrain, GamePlaythroughTest, ::testing::Values(ReadingTrain()));

// Every shipped sentence can be built with the shipped letters, crates and fixed words.
TEST(ReadingTrainContent, EverySentenceIsBuiltFromTheShippedPieces) {
    auto storage = std::static_pointer_cast<const LevelsDataStorage>(
        Content->Assets().ResolveAsset(typeid(LevelsDataStorage), "reading_train_levels"));
    ASSERT_TRUE(storage);
    ASSERT_EQ(storage->LevelsData.size(), 5u);
    const std::vector<std::string> fixed{"the", "on", "to", "a", "and", "in", "did"};
    for (const auto& level : storage->LevelsData) {
        EXPECT_NO_THROW(CheckLevel(level, "acdefgijmnoprstvw", 3, fixed)) << engine::EnumName(level.LevelId);
        EXPECT_TRUE(level.Illustration) << engine::EnumName(level.LevelId);
    }
}

}  // namespace
}  // namespace games::reading_train::testing
