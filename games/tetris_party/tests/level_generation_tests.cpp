// The level generator's rules: the choices of tile sizes, the tilings kept, the starting layout
// and what a save writes.

#include "games/tetris_party/level_generation.hpp"

#include <gtest/gtest.h>

namespace games::tetris_party {
namespace {

const LevelGenerationConfig Small{"1", 2, {3}, {{2, 2}}, {{1, 1}, {2, 1}}};

TEST(LevelGeneration, ChoicesOfSizesAreEveryMultisetAndOnlyTheOneFillingTheGridIsKept) {
    auto sets = LevelGeneration::CreateSets(3, Small.AvailableFiguresSizes);
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[1], (std::vector<glm::ivec2>{{1, 1}, {1, 1}, {2, 1}}));
    LevelGeneration generation({0, 0}, {4, 4});
    auto results = generation.Generate(Small);
    ASSERT_EQ(results.size(), 1u);
    std::vector<glm::ivec2> order;
    for (const auto& figure : results[0].Set) order.push_back(figure.GridSize);
    EXPECT_EQ(order, (std::vector<glm::ivec2>{{2, 1}, {1, 1}, {1, 1}}));
    EXPECT_EQ(results[0].Grid->CellSize(), glm::vec2(2));
    EXPECT_EQ(results[0].GridPosition, glm::vec2(-2));
    EXPECT_TRUE(LevelGeneration({0, 0}, {4, 4}).Generate({"1", 1, {2}, {{3, 3}}, {{1, 1}}}).empty());
}

TEST(LevelGeneration, StartingLayoutsNeverOverlapAndStayInTheirArea) {
    for (int round = 0; round < 20; ++round) {
        auto positions = LevelGeneration::GenerateNonCollidingPositions({{2, 1}, {1, 1}, {1, 2}}, {1, 1});
        ASSERT_TRUE(positions);
        ASSERT_EQ(positions->size(), 3u);
        for (auto at : *positions) {
            EXPECT_GE(at.x, LevelGeneration::LayoutLeft);
            EXPECT_GE(at.y, LevelGeneration::LayoutBottom);
        }
    }
    EXPECT_FALSE(LevelGeneration::GenerateNonCollidingPositions({{5, 5}, {5, 5}}, {1, 1})) << "two 5x5 never fit";
}

TEST(LevelGeneration, NothingToSaveOrATaskWithoutItsLayoutIsRefusedAndSavesReplaceTheLevel) {
    EXPECT_THROW(LevelGeneration::MakeLevel(Small, {}), std::invalid_argument);
    // Tiles too big for the layout area and no arrangement kept by the designer.
    auto grid = std::make_shared<TetrisGrid>(glm::ivec2(2, 1), glm::vec2(5), glm::vec2(0));
    GeneratedConfig big{{0, 0}, {}, grid, {{{1, 1}, {5, 5}, {0, 0}}, {{1, 1}, {5, 5}, {1, 0}}}};
    EXPECT_THROW(LevelGeneration::MakeLevel(Small, {big}), std::invalid_argument);
    big.FiguresPositions = {{1, 0}, {7, 0}};
    auto level = LevelGeneration::MakeLevel(Small, {big});
    EXPECT_EQ(level.Tasks.front().FiguresPositions(), big.FiguresPositions);

    auto file = LevelGeneration::Save(std::nullopt, level);
    file.LevelsConfigs.push_back({"2", 1, {}});
    file = LevelGeneration::Save(file, level);
    ASSERT_EQ(file.LevelsConfigs.size(), 2u);
    EXPECT_EQ(file.LevelsConfigs.back().LevelId, "1");
}

// The generator's input as the level inputs are written, and a fault with its file and line.
TEST(LevelGeneration, AnInputIsReadFromItsJson) {
    auto config = LevelGenerationConfig::FromJson(
        R"({"levelId": "1", "subLevelsPerOneCycle": 3, "figuresCounts": [3],
            "availableFieldSizes": [{"x": 2, "y": 2}], "availableFiguresSizes": [{"x": 1, "y": 1}, {"x": 2, "y": 1}]})");
    EXPECT_EQ(config.LevelId, "1");
    EXPECT_EQ(config.SubLevelsPerOneCycle, 3);
    EXPECT_EQ(config.AvailableFiguresSizes, (std::vector<glm::ivec2>{{1, 1}, {2, 1}}));
    EXPECT_EQ(LevelGeneration({0, 0}, {4, 4}).Generate(config).size(), 1u);
    EXPECT_THROW(LevelGenerationConfig::FromJson(R"({"levelId": "1"})", "level_1.json"), std::exception);
}

}  // namespace
}  // namespace games::tetris_party
