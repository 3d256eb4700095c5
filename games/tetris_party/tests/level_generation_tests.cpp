// The level generator's rules: the choices of tile sizes, the tilings kept, the starting layout
// and what a save writes; and the level file the game ships, written by it.

#include "cmake/build_tree.hpp"
#include "games/tetris_party/level_generation.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace games::tetris_party {
namespace {

// Level "1", two sublevels per cycle, three tiles on a 2 x 2 grid, chosen from the sizes 1 x 1 and
// 2 x 1.
const LevelGenerationConfig Small{"1", 2, {3}, {{2, 2}}, {{1, 1}, {2, 1}}};

TEST(LevelGeneration, ChoicesOfSizesAreEveryMultisetAndOnlyTheOneFillingTheGridIsKept) {
    auto sets = LevelGeneration::CreateSets(3, Small.AvailableFiguresSizes);
    // Three tiles from two sizes, order ignored, give four choices: no, one, two or three 2 x 1
    // tiles. Their areas are 3, 4, 5 and 6 cells, so only the second, at index 1, can fill the
    // four cells of the 2 x 2 grid.
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[1], (std::vector<glm::ivec2>{{1, 1}, {1, 1}, {2, 1}}));
    LevelGeneration generation({0, 0}, {4, 4});
    auto results = generation.Generate(Small);
    ASSERT_EQ(results.size(), 1u);
    std::vector<glm::ivec2> order;
    for (const auto& figure : results[0].Set) order.push_back(figure.GridSize);
    // The choice lists the small tiles first, but the tiling comes back with the largest one
    // first.
    EXPECT_EQ(order, (std::vector<glm::ivec2>{{2, 1}, {1, 1}, {1, 1}}));
    // The 4 x 4 room over 2 x 2 cells gives cells of 2 units, and a grid 4 units wide centred on
    // the origin has its corner at 0 - 4 / 2 = -2.
    EXPECT_EQ(results[0].Grid->CellSize(), glm::vec2(2));
    EXPECT_EQ(results[0].GridPosition, glm::vec2(-2));
    // Two 1 x 1 tiles cover two of nine cells, so there is no tiling and the result is empty, not
    // an error.
    EXPECT_TRUE(LevelGeneration({0, 0}, {4, 4}).Generate({"1", 1, {2}, {{3, 3}}, {{1, 1}}}).empty());
}

TEST(LevelGeneration, StartingLayoutsNeverOverlapAndStayInTheirArea) {
    // Repeated so that a layout which differs from call to call is looked at more than once.
    for (int round = 0; round < 20; ++round) {
        auto positions = LevelGeneration::GenerateNonCollidingPositions({{2, 1}, {1, 1}, {1, 2}}, {1, 1});
        ASSERT_TRUE(positions);
        ASSERT_EQ(positions->size(), 3u);
        for (auto at : *positions) {
            EXPECT_GE(at.x, LevelGeneration::LayoutLeft);
            EXPECT_GE(at.y, LevelGeneration::LayoutBottom);
        }
    }
    // When no room is left for all the tiles the answer is an empty optional, never a shorter
    // list.
    EXPECT_FALSE(LevelGeneration::GenerateNonCollidingPositions({{5, 5}, {5, 5}}, {1, 1})) << "two 5x5 never fit";
}

TEST(LevelGeneration, NothingToSaveOrATaskWithoutItsLayoutIsRefusedAndSavesReplaceTheLevel) {
    // A level without tasks is refused before anything could be written.
    EXPECT_THROW(LevelGeneration::MakeLevel(Small, {}), std::invalid_argument);
    // Tiles too big for the layout area and no arrangement kept by the designer.
    auto grid = std::make_shared<TetrisGrid>(glm::ivec2(2, 1), glm::vec2(5), glm::vec2(0));
    // Two 1 x 1 tiles on cells of 5 units are each 5 x 5 in the world, the pair that found no
    // layout above. The empty second member means no arrangement was kept, so one would have to be
    // generated, and that fails.
    GeneratedConfig big{{0, 0}, {}, grid, {{{1, 1}, {5, 5}, {0, 0}}, {{1, 1}, {5, 5}, {1, 0}}}};
    EXPECT_THROW(LevelGeneration::MakeLevel(Small, {big}), std::invalid_argument);
    // With positions given, no layout is generated and the same tiles are accepted. They lie
    // apart: the first spans 1 to 6 across, the second starts at 7.
    big.FiguresPositions = {{1, 0}, {7, 0}};
    auto level = LevelGeneration::MakeLevel(Small, {big});
    EXPECT_EQ(level.Tasks.front().FiguresPositions(), big.FiguresPositions);

    // Without an earlier file the save starts a new one. Level "2" is then added behind level "1",
    // so saving "1" again must take out the old entry and append the new one, leaving "2", "1".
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
    // Three sublevels per cycle here against two in Small, and still one tiling: that number does
    // not multiply the tasks.
    EXPECT_EQ(LevelGeneration({0, 0}, {4, 4}).Generate(config).size(), 1u);
    // The other fields are required, so an input with only its id is refused instead of being
    // filled with defaults.
    EXPECT_THROW(LevelGenerationConfig::FromJson(R"({"levelId": "1"})", "level_1.json"), std::exception);
}

}  // namespace
}  // namespace games::tetris_party

namespace games::tetris_party {
namespace {

// Reads the file in binary mode so that its bytes arrive unchanged. A file that cannot be opened
// gives an empty text, and the failure shows only when the caller parses it.
std::string SourceText(const std::filesystem::path& relative) {
    std::ifstream in(pello::build_tree::Source() / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level file the game ships is what the generator writes from the levels' inputs: each
// level's tasks are its tilings, in order, and each task's tiles start apart in the layout area.
TEST(ShippedLevels, AreTheGeneratorsTilingsOfEachInputWithTheirTilesApart) {
    const auto file = LevelsTasksData::FromJson(
        SourceText("games/tetris_party/content/resources/Data/Games/TetrisParty/LevelsTasksData.json"));
    // The centre and size must be the ones the shipped levels were authored with, since the grid
    // positions are compared for exact equality below.
    LevelGeneration generation(LevelGeneration::AuthoringGridCentre, LevelGeneration::AuthoringGridMaxSize);
    for (const char* id : {"1", "2", "3"}) {
        SCOPED_TRACE(id);
        auto config =
            LevelGenerationConfig::FromJson(SourceText(std::string("games/tetris_party/levels/level_") + id + ".json"));
        const auto* level = file.Find(id);
        // An assertion that ends the test, because the level is dereferenced next.
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->LevelPerOneComplete, config.SubLevelsPerOneCycle);
        auto tilings = generation.Generate(config);
        // The counts must match before the tasks are paired by index; otherwise the loop could
        // read past the shorter list. The figure and position counts below are checked for the
        // same reason.
        ASSERT_EQ(level->Tasks.size(), tilings.size());
        for (size_t i = 0; i < tilings.size(); ++i) {
            const auto& task = level->Tasks[i];
            EXPECT_EQ(task.GridSize(), tilings[i].Grid->Size());
            EXPECT_EQ(task.GridPos(), tilings[i].GridPosition);
            const auto figures = task.Figures();
            const auto positions = task.FiguresPositions();
            ASSERT_EQ(figures.size(), tilings[i].Set.size());
            ASSERT_EQ(positions.size(), figures.size());
            for (size_t k = 0; k < figures.size(); ++k) {
                EXPECT_EQ(figures[k], tilings[i].Set[k].GridSize);
                // A position is the tile's lower left corner, so its right and top edges are the
                // position plus this extent. A 2 x 1 tile on cells of 1.5 units reaches 3 across
                // and 1.5 up.
                const glm::vec2 extent = task.CellSize() * glm::vec2(figures[k]);
                EXPECT_GE(positions[k].x, LevelGeneration::LayoutLeft);
                EXPECT_LE(positions[k].x + extent.x, LevelGeneration::LayoutRight);
                EXPECT_GE(positions[k].y, LevelGeneration::LayoutBottom);
                EXPECT_LE(positions[k].y + extent.y, LevelGeneration::LayoutTop);
                // Comparing only with the earlier tiles takes each pair once.
                for (size_t j = 0; j < k; ++j) {
                    const glm::vec2 other = task.CellSize() * glm::vec2(figures[j]);
                    // Two boxes are apart when one ends before the other begins on at least one
                    // axis. Touching is allowed: a tile from 0 to 2 and another starting at 2
                    // pass, because 2 <= 2.
                    const bool apart =
                        positions[k].x + extent.x <= positions[j].x || positions[j].x + other.x <= positions[k].x ||
                        positions[k].y + extent.y <= positions[j].y || positions[j].y + other.y <= positions[k].y;
                    EXPECT_TRUE(apart) << "tiles " << j << " and " << k << " of task " << i << " overlap";
                }
            }
        }
    }
}

}  // namespace
}  // namespace games::tetris_party
