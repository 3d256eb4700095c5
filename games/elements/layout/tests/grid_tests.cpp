/*
 * Checks where four kinds of grid put the objects handed to them, how large they make them and
 * what they report when there is no room. A test makes scene objects through the fixture, sets the
 * grid's public fields, calls a method that lays the grid out or places an object, and reads the
 * result back through Chip or Tile. Chip writes to a real transform, while Tile just stores what
 * it is told. Log messages are collected through a sink into a list that the tests search.
 */
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/elements/layout/ui_grids.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games::layout {
namespace {

// A world object that takes the size and the x, y it is given.
class Chip final : public engine::Component, public IGridable {
public:
    glm::vec2 size{1, 1};
    glm::vec2 Size() const override { return size; }
    void SetSize(glm::vec2 value) override { size = value; }
    glm::vec2 Position() const override { return glm::vec2(GetTransform().Position()); }
    void SetPosition(glm::vec2 value) override { GetTransform().SetPosition({value, 0}); }
    void SetParent(engine::SceneObject* parent) override { Owner().SetParent(parent, true); }
};

// A UI object whose position is its top-left corner in the container's units.
class Tile final : public engine::Component, public IGridable {
public:
    glm::vec2 size{0}, position{0};
    engine::SceneObject* parent = nullptr;
    glm::vec2 Size() const override { return size; }
    void SetSize(glm::vec2 value) override { size = value; }
    glm::vec2 Position() const override { return position; }
    void SetPosition(glm::vec2 value) override { position = value; }
    // The parent is recorded without moving the Tile's own object in the scene, so a test can
    // compare the pointer with the container's owner.
    void SetParent(engine::SceneObject* value) override { parent = value; }
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::DevLog::SetEnabled(true);
        // The sink captures this, so it must not outlive the fixture: SetSink hands back the sink
        // it replaces, and TearDown restores that one. The text arrives as a view and is copied to
        // be kept.
        previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    void TearDown() override { engine::Log::SetSink(previous); }

    template <class T>
    T& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<T>();
    }
    // A 3 x 2 grid of 1-unit cells with 0.5 gaps in a rectangle of 4 x 2.5 at the origin.
    WorldSpaceGrid& Grid(StartCorner corner, bool rowByRow) {
        auto& grid = Make<WorldSpaceGrid>("Grid");
        grid.startCorner = corner;
        grid.horizontalPlacing = rowByRow;
        grid.gridSize = {4, 2.5f};
        // The count setters come last because they lay the grid out from the fields set so far;
        // the spacing is then ready without a call to CalculateGrid.
        grid.SetHorizontalCellsCount(3);
        grid.SetVerticalCellsCount(2);
        return grid;
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The order of these members matters: scenes is built from runtime, and scene refers into
    // scenes.
    engine::Runtime runtime{engine::New<engine::SteppedClock>()};
    engine::SceneManager scenes{runtime};
    engine::Scene& scene = scenes.ActiveScene();
    std::vector<std::string> logged;
    engine::Log::Sink previous;
};

// The corner picks the first cell and the flag the direction walked first. From the top left by
// rows, the fourth object starts the second row; from the bottom right by columns, the second
// object goes up and the third moves one column left.
TEST_F(GridTest, CornersAndPlacingOrdersFillTheCellsInTheirOwnOrder) {
    struct Case {
        StartCorner corner;
        bool rowByRow;
        std::vector<glm::vec2> centres;  // of the first four objects placed
    };
    const std::vector<Case> cases{
        {StartCorner::TopLeft, true, {{-1.5f, 0.75f}, {0, 0.75f}, {1.5f, 0.75f}, {-1.5f, -0.75f}}},
        {StartCorner::BottomRight, false, {{1.5f, -0.75f}, {1.5f, 0.75f}, {0, -0.75f}, {0, 0.75f}}},
        {StartCorner::BottomLeft, true, {{-1.5f, -0.75f}, {0, -0.75f}, {1.5f, -0.75f}, {-1.5f, 0.75f}}},
        {StartCorner::TopRight, false, {{1.5f, 0.75f}, {1.5f, -0.75f}, {0, 0.75f}, {0, -0.75f}}},
    };
    for (const auto& c : cases) {
        auto& grid = Grid(c.corner, c.rowByRow);
        // Cells span the free area: spacing follows from the constant cell size.
        EXPECT_FLOAT_EQ(grid.spacing.x, 0.5f);
        // Two cells take 2 of the height 2.5 and leave 0.5 for one gap; three take 3 of the width
        // 4 and leave 1 for two gaps. The top left centre is then at -2 + 0.5 = -1.5 and 1.25 -
        // 0.5 = 0.75.
        EXPECT_FLOAT_EQ(grid.spacing.y, 0.5f);
        for (size_t i = 0; i < c.centres.size(); ++i) {
            auto& chip = Make<Chip>("Chip");
            // Larger than a cell, so the size check below proves that placing resizes the chip.
            chip.size = {3, 3};
            grid.PlaceObjectToGrid(chip);
            EXPECT_NEAR(chip.Position().x, c.centres[i].x, 1e-5f) << int(c.corner) << " #" << i;
            EXPECT_NEAR(chip.Position().y, c.centres[i].y, 1e-5f) << int(c.corner) << " #" << i;
            EXPECT_EQ(chip.size, glm::vec2(1, 1));
            EXPECT_EQ(chip.Owner().Parent(), &grid.Owner());
        }
        grid.Owner().Destroy();
    }
}

TEST_F(GridTest, CellSizesFollowTheConfiguration) {
    auto& grid = Make<WorldSpaceGrid>("Grid");
    grid.gridSize = {6, 2};
    grid.left = grid.right = 0.5f;
    grid.cellSize = {1, 1};
    grid.SetVerticalCellsCount(1);
    grid.SetHorizontalCellsCount(1);
    // One column: against the left margin, no spacing.
    EXPECT_FLOAT_EQ(grid.spacing.x, 0);
    // The left edge is at -3; the margin of 0.5 and half a cell bring the centre to -2.
    EXPECT_NEAR(grid.GetCellCentrePos(0, 0).x, -2, 1e-5f);

    grid.SetHorizontalCellsCount(2);
    // Set after the count, because with a constant cell size the count setter works out the
    // spacing itself and would overwrite this.
    grid.spacing = {1, 0};
    grid.SetGridMode(GridConfiguration::SizeFitting);
    EXPECT_NEAR(grid.cellSize.x, 2, 1e-5f);  // (5 - 1) / 2
    EXPECT_NEAR(grid.cellSize.y, 2, 1e-5f);
    grid.SetGridMode(GridConfiguration::SquareScaling);
    EXPECT_NEAR(grid.cellSize.x, 2, 1e-5f);

    grid.cellSize = {1.5f, 0.5f};  // not square: the margins come from the smaller side
    grid.SetGridMode(GridConfiguration::HorizontalCentre);
    // With a spacing of 1 and two cells counted as 0.5 wide, 6 - 1 - 1 = 4 is left, so the margin
    // is 2.
    EXPECT_NEAR(grid.left, (6 - 1 - 0.5f * 2) / 2, 1e-5f);
    EXPECT_EQ(grid.cellSize, glm::vec2(1.5f, 0.5f));

    // Turns the dependency round: the grid's width now follows from its cells, spacing and
    // margins, and the mode goes back to a constant cell size.
    grid.sizeFitting = true;
    grid.CalculateGrid();
    EXPECT_EQ(grid.gridConfiguration, GridConfiguration::ConstantCellSize);
    EXPECT_NEAR(grid.Size().x, 1.5f * 2 + grid.left + grid.right + 1, 1e-5f);
}

TEST_F(GridTest, ClearingKeepsTheObjectsAndAFullGridPlacesNothing) {
    auto& grid = Grid(StartCorner::TopLeft, false);
    std::vector<Chip*> chips;
    for (int i = 0; i < 7; ++i) chips.push_back(&Make<Chip>("Chip"));
    for (int i = 0; i < 6; ++i) grid.PlaceObjectToGrid(*chips[static_cast<size_t>(i)]);
    const glm::vec2 before = chips[6]->Position();
    grid.PlaceObjectToGrid(*chips[6]);
    EXPECT_EQ(chips[6]->Position(), before);
    EXPECT_TRUE(Logged("Can`t place object to grid, because grid is full"));

    glm::ivec2 cell;
    ASSERT_TRUE(grid.GetObjectGridPosition(*chips[4], cell));
    // Columns of two are filled one after the other, so the fifth chip is in column 4 / 2 = 2, row
    // 4 % 2 = 0.
    EXPECT_EQ(cell, glm::ivec2(2, 0));
    grid.RemoveObjectFromGrid(*chips[4]);
    EXPECT_FALSE(grid.GetObjectGridPosition(*chips[4], cell));

    const glm::vec2 kept = chips[5]->Position();
    // Clearing frees the cells but leaves the chips standing under the grid's object, so the next
    // placement starts again at the first cell, where chips[0] still is.
    grid.ClearGrid();
    EXPECT_EQ(chips[5]->Position(), kept);
    EXPECT_EQ(chips[5]->Owner().Parent(), &grid.Owner());
    grid.PlaceObjectToGrid(*chips[6]);
    EXPECT_EQ(chips[6]->Position(), grid.GetCellCentrePos(0, 0));

    // A new mode re-lays every child in child order; one child too many is reported.
    grid.CreateGrid();
    logged.clear();
    auto& extra = Make<Chip>("Extra", &grid.Owner());
    grid.SetGridMode(GridConfiguration::SizeFitting);
    EXPECT_EQ(chips[0]->Position(), grid.GetCellCentrePos(0, 0));
    // chips[4] was taken off the grid but stayed a child, so it takes its turn and chips[5] gets
    // the sixth cell. Eight children for six cells leave chips[6] and extra without one.
    EXPECT_EQ(chips[5]->Position(), grid.GetCellCentrePos(2, 1));
    EXPECT_FALSE(grid.GetObjectGridPosition(*chips[6], cell));
    EXPECT_FALSE(grid.GetObjectGridPosition(extra, cell));
    EXPECT_TRUE(Logged("There are too much objects in the grid"));
}

TEST_F(GridTest, ARowAlignsItsElementsByTheirWidths) {
    auto& row = Make<HorizontalSpaceGrid>("Row");
    row.spacing = 0.5f;
    row.alignment = RowAlignment::Centre;
    std::vector<IGridable*> chips;
    for (float width : {1.0f, 2.0f, 1.0f}) {
        auto& chip = Make<Chip>("Chip");
        chip.size = {width, 1};
        chips.push_back(&chip);
    }
    row.PlaceObjectsToGrid(chips);
    // Widths 1 + 2 + 1 and two gaps of 0.5 make 5, so the row starts at -2.5 and the first centre
    // is at -2.
    EXPECT_FLOAT_EQ(chips[0]->Position().x, -2);
    EXPECT_FLOAT_EQ(chips[1]->Position().x, 0);
    EXPECT_FLOAT_EQ(chips[2]->Position().x, 2);

    row.Clear();
    row.alignment = RowAlignment::Right;
    row.gridSize = {10, 1};
    row.PlaceObjectToGrid(*chips[0]);
    row.PlaceObjectToGrid(*chips[1]);
    // From the right edge at 5, the first chip covers 4 to 5 and, after the gap, the second covers
    // 1.5 to 3.5: the first one placed ends up rightmost.
    EXPECT_FLOAT_EQ(chips[0]->Position().x, 4.5f);
    EXPECT_FLOAT_EQ(chips[1]->Position().x, 2.5f);
}

TEST_F(GridTest, ACellGridGrowsWhenFullOrSaysItCannot) {
    auto& container = Make<engine::RectTransform>("Container");
    auto& grid = container.Owner().AddComponent<CustomCellsUIGrid>();
    grid.parentObject = &container;
    grid.startGridSize = {2, 2};
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    grid.fitWidth = true;
    std::vector<Tile*> tiles;
    for (int i = 0; i < 5; ++i) {
        tiles.push_back(&Make<Tile>("Tile"));
        grid.PlaceObjectToGrid(*tiles.back(), {1, 1});
    }
    // Four tiles fill the 2 x 2 start; the fifth makes the grid five columns wider and leaves its
    // height alone.
    EXPECT_EQ(grid.GridSize(), glm::ivec2(7, 2));
    EXPECT_EQ(tiles[4]->position, glm::vec2(220, 0));  // column 2
    EXPECT_EQ(tiles[1]->position, glm::vec2(0, -60));
    // The width fits the three columns in use, not the seven the grid holds.
    EXPECT_FLOAT_EQ(container.Rect().Size().x, 100 * 3 + 10 * 2);
    auto& wide = Make<Tile>("Wide");
    grid.PlaceObjectToGrid(wide, {2, 2});
    // An object of several cells also covers the gaps between them: 2 * 100 + 10 by 2 * 50 + 10.
    EXPECT_EQ(wide.size, glm::vec2(210, 110));
    EXPECT_EQ(wide.parent, &container.Owner());

    grid.increaseWidth = false;
    auto& fixed = container.Owner().AddComponent<CustomCellsUIGrid>();
    fixed.parentObject = &container;
    fixed.increaseWidth = false;
    fixed.startGridSize = {1, 1};
    fixed.PlaceObjectToGrid(Make<Tile>("One"), {1, 1});
    try {
        fixed.PlaceObjectToGrid(Make<Tile>("Two"), {1, 1});
        ADD_FAILURE();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Grid can not be resized and is already full");
    }
}

TEST_F(GridTest, ObjectsOfManySizesStackIntoColumns) {
    auto& container = Make<engine::RectTransform>("Container");
    container.SetSizeDelta({0, 0});
    auto& grid = container.Owner().AddComponent<CustomElementsSizeUIGrid>();
    grid.parentObject = &container;
    try {
        grid.PlaceObjectToGrid(Make<Tile>("Nothing"), {1, 1});
        ADD_FAILURE();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Can not initialize grid with 0 cell size");
    }
    grid.cellSize = 100;
    grid.spacing = {10, 10};
    grid.resizeParent = true;
    std::vector<Tile*> tiles;
    for (int i = 0; i < 3; ++i) {
        tiles.push_back(&Make<Tile>("Tile"));
        grid.PlaceObjectToGrid(*tiles.back(), {1, 0.5f});
    }
    EXPECT_EQ(tiles[0]->position, glm::vec2(0, 0));
    EXPECT_EQ(tiles[1]->position, glm::vec2(0, -60));
    // Sizes are multiples of the cell size, so {1, 0.5} is 100 x 50. Two such tiles fill a column,
    // and the third opens the next at 100 + 10.
    EXPECT_EQ(tiles[2]->position, glm::vec2(110, 0));
    // Two columns and their gap take 210, and the parent is one cell wider than that.
    EXPECT_FLOAT_EQ(container.Rect().Size().x, 210 + 100);

    auto& tall = Make<Tile>("Tall");
    // Two cells of height are more than a column holds: the object is reported and cut to 100, yet
    // still placed.
    grid.PlaceObjectToGrid(tall, {1, 2});
    EXPECT_TRUE(Logged("Gridable is too big on height"));
    EXPECT_EQ(tall.size, glm::vec2(100, 100));
    EXPECT_EQ(tall.position, glm::vec2(220, 0));  // the third column: the second has no room
}

}  // namespace
}  // namespace games::layout
