// One block puzzle task's rules: where a released tile goes and what it reports, the pictures and
// colours of its tiles, and a tile held when the task ends.

#include "games/tetris_party/task_controller.hpp"
#include "games/tetris_party/tile_move_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games::tetris_party {
namespace {

// A tile without a scene. Position is its lower corner, the animation position its centre, and
// picked remembers where it was before a move; the fields are public so that tests can set and
// read them directly.
class FakeTile final : public ITileObject {
public:
    FakeTile(glm::vec2 position, glm::vec2 extent) : position(position), extent(extent), picked(position) {}
    glm::vec2 Position() const override { return position; }
    void SetPosition(glm::vec2 p) override { position = p; }
    glm::vec2 Extent() const override { return extent; }
    glm::vec2 AnimationPosition() const override { return position + extent * 0.5f; }
    void SetSortingOrder(int o) override { order = o; }
    void CachePreMovedPosition() override { picked = position; }
    // Exact comparison: a tile dropped on precisely the spot it came from counts as not moved.
    bool IsPositionChanged() const override { return position != picked; }
    glm::vec2 position, extent, picked;
    int order = 0;
};

// One entry for each of the eight single-bit flags from 1 to 128. The colour is made from the bit,
// so different flags give different colours.
ColorDataStorage AllColours() {
    ColorDataStorage storage;
    for (int bit = 1; bit <= 128; bit <<= 1) storage.Colors.push_back({bit, glm::vec4(static_cast<float>(bit))});
    return storage;
}

// A 2 x 2 grid of unit cells from the origin, in an area from (-1, -1) to (6, 3); the free test
// says a spot is free unless it is over the grid or within `taken` of the origin of (4, 0).
class TaskTest : public ::testing::Test {
protected:
    TaskTest()
        : task(
              TaskArea{{-1, -1}, {6, 3}, 20, 40},
              [this](glm::vec2 centre, glm::vec2) {
                  bool overGrid = centre.x <= 2 && centre.y <= 2 && centre.x >= 0 && centre.y >= 0;
                  // The test is given the tile's centre, so the occupied spot at corner (4, 0) is
                  // measured from (4.5, 0.5), the centre of a 1 by 1 tile there. The lambda reads
                  // taken through this at each call.
                  return !overGrid && glm::distance(centre, glm::vec2(4.5f, 0.5f)) > taken;
              },
              {}, TileColorFactory(AllColours())) {
        task.SetGrid(std::make_shared<TetrisGrid>(glm::ivec2(2, 2), glm::vec2(1), glm::vec2(0)));
        // All events go into one list, so the tests can check their order as well as their number.
        // The flag tells whether the tiles that are left can still fill the grid.
        task.TilePlaced.Add([this](glm::vec2, bool correct) { events.push_back(correct ? "placed" : "placed wrong"); });
        task.TileRemoved.Add([this](glm::vec2) { events.push_back("removed"); });
        task.TileReturned.Add([this] { events.push_back("returned"); });
        task.TileStoppedDragging.Add([this] { events.push_back("stopped"); });
        task.TaskCompleted.Add([this] { events.push_back("completed"); });
    }
    // The task and the fixture share the same tile object, and the indices in tiles follow the
    // order of the calls.
    AnimalTile& Add(glm::ivec2 size, glm::vec2 at) {
        auto object = std::make_shared<FakeTile>(at, glm::vec2(size));
        tiles.push_back(object);
        return task.AddTile(object, size);
    }
    // Picks the tile up, drops it with its corner at `to`.
    void Drag(FakeTile& tile, glm::vec2 to) {
        tile.picked = tile.position;
        task.WatchTile(tile);
        tile.position = to;
        task.ReleaseTile();
    }
    float taken = 0.3f;
    TaskController task;
    std::vector<std::shared_ptr<FakeTile>> tiles;
    std::vector<std::string> events;
};

TEST_F(TaskTest, APlacementReportsWhetherTheRestStillFitsAndTheLastCompletesTheTask) {
    // The areas 2 + 1 + 1 add up to the 4 cells of the grid, so the task can be completed.
    Add({2, 1}, {3, 2});
    Add({1, 1}, {3, -1});
    Add({1, 1}, {5, 1});
    Drag(*tiles[1], {0.1f, 0.2f});
    EXPECT_EQ(tiles[1]->position, glm::vec2(0, 0)) << "snapped onto its cell";
    // Snaps to cell (1, 1), diagonal to the first tile at (0, 0). Two cells are still free, but
    // they are not side by side, so the 2 by 1 tile has no place and the report is "wrong"
    // although this tile itself went in.
    Drag(*tiles[2], {1.2f, 1.1f});
    EXPECT_EQ(events, (std::vector<std::string>{"placed", "placed wrong"})) << "the 2 x 1 tile fits nowhere now";
    // Moving it inside the grid takes it out and puts it in again, and the task can be finished.
    Drag(*tiles[2], {1.1f, 0.1f});
    // With the small tiles at (0, 0) and (1, 0) the upper row is free, and the wide tile takes it
    // from (0, 1).
    Drag(*tiles[0], {0.05f, 1.05f});
    EXPECT_EQ(events, (std::vector<std::string>{"placed", "placed wrong", "removed", "placed", "placed", "completed"}));
    EXPECT_TRUE(task.AllTilesPlaced());
}

TEST_F(TaskTest, ALooseTileRestsWhereItIsFreeAndOtherwiseGoesBack) {
    auto& tile = Add({1, 1}, {3, 2});
    // The tile is dropped where it was, so there is no move and no event at all.
    Drag(*tiles[0], {3, 2});
    EXPECT_EQ(events, std::vector<std::string>{}) << "put down where it was picked up";
    // The centre is at (3, 0): to the right of the grid's edge at 2 and well away from the taken
    // spot, so the tile may rest here and this becomes the place it goes back to.
    Drag(*tiles[0], {2.5f, -0.5f});
    EXPECT_EQ(tile.WorldPosition, glm::vec2(2.5f, -0.5f));
    EXPECT_EQ(events, std::vector<std::string>{"stopped"});
    // The centre lands exactly on the taken spot at (4.5, 0.5).
    Drag(*tiles[0], {4, 0});
    EXPECT_EQ(tiles[0]->position, glm::vec2(2.5f, -0.5f)) << "onto another tile: back where it rested";
    Drag(*tiles[0], {8, 0});
    EXPECT_EQ(tiles[0]->position, glm::vec2(2.5f, -0.5f)) << "beyond the area: back";
    // Both of the last two drags send the tile back, yet "returned" is in the list once, while
    // "stopped" follows each real move of the loose tile.
    EXPECT_EQ(events, (std::vector<std::string>{"stopped", "returned", "stopped", "stopped"}));
}

TEST_F(TaskTest, APlacedTileSnapsBackOverOthersAndLeavesTheGridForAFreeSpot) {
    Add({1, 2}, {3, 1});
    Add({1, 1}, {5, 2});
    Add({1, 1}, {5, 1});
    Drag(*tiles[0], {0, 0});
    Drag(*tiles[1], {1, 0});
    // The corner at 0.6 is nearest to column 1, where the second tile lies at (1, 0), so the tile
    // goes back to its cells in column 0. No event is raised, since nothing on the grid has
    // changed.
    Drag(*tiles[0], {0.6f, 0.1f});
    EXPECT_EQ(tiles[0]->position, glm::vec2(0, 0)) << "onto an occupied cell: back onto its own";
    Drag(*tiles[0], {3, 0});
    EXPECT_FALSE(task.AnimalTiles()[0].InGrid());
    // When the first tile leaves, the last placed one must be a tile that is still in the grid.
    EXPECT_EQ(task.LastPlacedTile(), &task.AnimalTiles()[1]);
    EXPECT_EQ(events, (std::vector<std::string>{"placed", "placed", "removed"}));
}

// A task that ends lets go of the tile held: releasing it later decides nothing, in no grid.
TEST_F(TaskTest, ATileHeldWhenTheTaskEndsIsReleasedIntoNothing) {
    Add({1, 1}, {3, 2});
    TileMoveController finger;
    ASSERT_TRUE(finger.RegisterTile(*tiles[0], {3.5f, 2.5f}));
    // The finger and the task each keep hold of the tile on their own, so both have to be told to
    // let go: DropHeldTile for the task, UnregisterTile for the finger.
    task.WatchTile(*tiles[0]);
    task.DropHeldTile();
    finger.UnregisterTile();
    task.Clear();
    task.SetGrid(std::make_shared<TetrisGrid>(glm::ivec2(1, 1), glm::vec2(1), glm::vec2(0)));
    finger.MoveTile({0.5f, 0.5f});
    // Nothing is held any more, so the release must neither raise an event nor touch the new grid.
    // That grid has one cell, so a single stray placement would fill it and fail the last check.
    task.ReleaseTile();
    EXPECT_EQ(events, std::vector<std::string>{});
    EXPECT_TRUE(GridCells::IsCellsFull(task.GetGrid()->GetCells()) == false);
}

// The hinted move is part of a whole solution; a board that cannot be finished hints nothing.
TEST_F(TaskTest, TheHintedMoveKeepsTheBoardSolvable) {
    Add({2, 1}, {3, 2});
    Add({1, 1}, {3, -1});
    Add({1, 1}, {5, 1});
    // Asks several times, as the hint need not be the same each time; each answer has to pass.
    for (int i = 0; i < 8; ++i) {
        auto move = task.TryFindPosForFigure();
        ASSERT_TRUE(move);
        auto cells = task.GetGrid()->GetCells();
        // Plays the hinted move on the cells and then asks whether all the other tiles still find
        // places, which is a stronger demand than the hinted tile fitting.
        GridCells::PlaceFigure(cells, move->first->GridSize, move->second);
        std::vector<glm::ivec2> rest;
        for (const auto& tile : task.AnimalTiles())
            if (&tile != move->first) rest.push_back(tile.GridSize);
        EXPECT_TRUE(GridCells::TryFindPositionsForFigures(cells, rest)) << "the hint leads nowhere";
    }
    Drag(*tiles[1], {0, 0});
    Drag(*tiles[2], {1, 1});
    EXPECT_FALSE(task.TryFindPosForFigure()) << "the 2 x 1 tile fits nowhere";
    // The grid spans 0 to 2 on both axes, so this is its middle in x and 1 above its top edge.
    EXPECT_EQ(task.GetSliderPosition(), glm::vec2(1, 3));
}

TEST(TileMoveController, TheGrabPointStaysUnderTheFingerAndOneTileIsHeld) {
    FakeTile first({1, 1}, {2, 1}), second({5, 5}, {1, 1});
    TileMoveController finger;
    ASSERT_TRUE(finger.RegisterTile(first, {2.75f, 1.75f}));
    // The point lies inside the second tile, so the refusal is due to the first one still being
    // held.
    EXPECT_FALSE(finger.RegisterTile(second, {5.5f, 5.5f}));
    finger.MoveTile({4.75f, 0.75f});
    // The tile was grabbed at (1.75, 0.75) from its corner, so with the finger at (4.75, 0.75) the
    // corner is at (3, 0). These numbers are exact in binary, which allows the exact comparison.
    EXPECT_EQ(first.position, glm::vec2(3, 0));
    finger.UnregisterTile();
    finger.MoveTile({0, 0});
    EXPECT_EQ(first.position, glm::vec2(3, 0));
}

TEST(TaskGraphics, NoPictureOrColourRepeatsWithinATaskAndTheLackIsReported) {
    // Two animals have a 1 by 1 picture. The monkey may take any colour, perhaps yellow or orange;
    // the tiger accepts both, so one is left for it whichever animal is chosen first.
    std::vector<AnimalSprite> sprites{
        {{{"monkey_1x1", {{1, 1}}}, {"monkey_2x1", {{2, 1}}}}, static_cast<int32_t>(FlaggedColor::EveryColor)},
        {{{"tiger_1x1", {{1, 1}}}},
         static_cast<int32_t>(FlaggedColor::Yellow) | static_cast<int32_t>(FlaggedColor::Orange)}};
    // The area and the free test are left empty, as choosing graphics moves no tile.
    TaskController task({}, {}, sprites, TileColorFactory(AllColours()));
    auto a = task.ChooseGraphics({1, 1});
    auto b = task.ChooseGraphics({1, 1});
    EXPECT_NE(a.Sprite, b.Sprite);
    EXPECT_NE(a.Color, b.Color);
    try {
        // Both 1 by 1 pictures are in use, and the monkey's 2 by 1 picture is no substitute, so
        // the size itself is reported.
        task.ChooseGraphics({1, 1});
        ADD_FAILURE() << "a third 1 x 1 picture";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "No matching sprite for size (1, 1)");
    }
    // Frees the pictures and colours for the next task; without it the same request would throw
    // again.
    task.Reset();
    EXPECT_NO_THROW(task.ChooseGraphics({1, 1}));
}

TEST(TileColors, EachFamilyOnceThenTheLackIsNamed) {
    TileColorFactory colors(AllColours());
    std::set<int32_t> used;
    // GetColor adds its choice to used, so the set is both the list of what to avoid and the
    // record of what was drawn: eight calls must leave eight different flags.
    for (int i = 0; i < 8; ++i) colors.GetColor(static_cast<int32_t>(FlaggedColor::EveryColor), used);
    EXPECT_EQ(used.size(), 8u);
    try {
        colors.GetColor(static_cast<int32_t>(FlaggedColor::EveryColor), used);
        ADD_FAILURE() << "a ninth colour";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "No available colors for flag EveryColor");
    }
    std::set<int32_t> pinkUsed{static_cast<int32_t>(FlaggedColor::Pink)};
    EXPECT_THROW(colors.GetColor(static_cast<int32_t>(FlaggedColor::Pink), pinkUsed), std::invalid_argument);
    // A different failure from the one above: yellow is not used up but was not in the storage to
    // begin with, so the message must point to the storage.
    TileColorFactory noYellow(ColorDataStorage{{{static_cast<int32_t>(FlaggedColor::Blue), glm::vec4(1)}}});
    std::set<int32_t> none;
    try {
        noYellow.GetColor(static_cast<int32_t>(FlaggedColor::Yellow), none);
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Color with flag Yellow not found in ColorDataStorage");
    }
    EXPECT_TRUE(TileColorFactory::IsPowerOfTwo(64));
    // 255 has all eight low bits set, so it is a mix of flags and not a single one.
    EXPECT_FALSE(TileColorFactory::IsPowerOfTwo(255));
}

}  // namespace
}  // namespace games::tetris_party
