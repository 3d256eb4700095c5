// The block puzzle's grid: cells under points and tiles, occupancy, and the fill search.

#include "games/tetris_party/tetris_grid.hpp"

#include <gtest/gtest.h>

namespace games::tetris_party {
namespace {

TEST(TetrisGrid, TheSearchFillsInOrderAndFailsWhenTheFiguresCannotTile) {
    Cells cells = GridCells::Make({2, 2});
    auto found = GridCells::TryFindPositionsForFigures(cells, {{1, 2}, {1, 2}});
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (std::vector<glm::ivec2>{{0, 0}, {1, 0}}));
    EXPECT_FALSE(GridCells::TryFindPositionsForFigures(cells, {{2, 1}, {1, 2}}));
    EXPECT_EQ(cells, GridCells::Make({2, 2})) << "the search changed the cells it was given";
}

TEST(TetrisGrid, AFigureThatFitsNowhereFailsTheSearchEvenWhenOthersFillTheGrid) {
    // Two halves fill the grid; a third figure used to be skipped where it did not fit, so that
    // the search answered yes and explored every branch on every placement.
    Cells cells = GridCells::Make({2, 2});
    EXPECT_FALSE(GridCells::TryFindPositionsForFigures(cells, {{1, 2}, {1, 2}, {1, 1}}));
    EXPECT_FALSE(GridCells::TryPlaceFigureOnPos(cells, {3, 1}, {0, 0}));
    EXPECT_EQ(cells, GridCells::Make({2, 2}));
    EXPECT_TRUE(GridCells::TryPlaceFigureOnPos(cells, {2, 1}, {0, 1}));
    EXPECT_TRUE(GridCells::TryFindPositionsForFigures(cells, {{2, 1}}));
}

TEST(TetrisGrid, PointsAndTilesFindTheirCellsInsideTheGridOnly) {
    TetrisGrid grid({4, 2}, {1, 1}, {-2, -1});
    EXPECT_EQ(grid.EndPosition(), glm::vec2(2, 1));
    EXPECT_EQ(grid.TryGetCellByPosition({-1.5f, 0.5f}), glm::ivec2(0, 1));
    EXPECT_EQ(grid.TryGetCellByPosition({2, 1}), glm::ivec2(4, 2)) << "the top right edge gives the size";
    EXPECT_FALSE(grid.TryGetCellByPosition({2.1f, 0}));
    // A tile released slightly off its cells keeps the cell under its bottom-left cell's centre.
    EXPECT_EQ(grid.TryGetInGridPosition({1.2f - 0.3f, -1 + 0.1f}, {1, 2}, {1, 2}), glm::ivec2(3, 0));
    // Its centre is on the grid but its top cell's centre is above it.
    EXPECT_FALSE(grid.TryGetInGridPosition({0, -0.4f}, {1, 2}, {1, 2}));
}

TEST(TetrisGrid, AFigureMayMoveOntoItsOwnCellsAndLiftedFiguresCountInTheFill) {
    TetrisGrid grid({2, 2}, {1, 1}, {0, 0});
    grid.PlaceFigure({1, 2}, {0, 0});
    EXPECT_FALSE(grid.CanBePlaced({1, 2}, {0, 0}));
    EXPECT_TRUE(grid.TryMoveFigureInsideGrid({0, 0}, {0, 0}, {1, 2}));
    EXPECT_TRUE(grid.CanBeFilled({{1, 2}}));
    EXPECT_FALSE(grid.CanBeFilled({{2, 1}}));
    EXPECT_TRUE(grid.TryFillGirdChangingFigurePos({0, 0}, {1, 2}, {{1, 2}}));
    grid.RemoveFigure({1, 2}, {0, 0});
    EXPECT_TRUE(GridCells::IsCellsFull(GridCells::Make({0, 0})));
    EXPECT_FALSE(GridCells::IsCellsFull(grid.GetCells()));
}

}  // namespace
}  // namespace games::tetris_party
