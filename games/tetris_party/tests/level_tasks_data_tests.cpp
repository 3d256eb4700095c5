// The level-task file: read whatever the order of its keys, written back in its own order.

#include "games/tetris_party/level_tasks_data.hpp"

#include "engine/data/data_error.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace games::tetris_party {
namespace {

// The keys come in an awkward order on purpose: y before x, FiguresPositions before Figures, and
// LevelId after Tasks. A reader that relied on order, or that checked a task before all of its
// keys were in, would fail here. "Extra" at the root and "Note" inside the task belong to no field
// and must be skipped at both depths.
TEST(LevelTasksData, ATaskReadsItsTilesWhateverTheOrderOfItsKeysAndIgnoresOthers) {
    auto data = LevelsTasksData::FromJson(R"({"Extra": 1, "LevelsConfigs": [{"Tasks": [{
        "FiguresPositions": [{"y": -2.0, "x": 0.5}], "Figures": [{"x": 2, "y": 1}], "GridSize": {"x": 2, "y": 1},
        "CellSize": {"x": 1.2, "y": 1.2}, "GridPos": {"x": 0, "y": 0}, "Note": "x"}],
        "LevelId": "1", "LevelPerOneComplete": 3}]})");
    const auto* level = data.Find("1");
    // Find gives null for an id it does not hold, so this has to stop the test before the level is
    // dereferenced below.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelPerOneComplete, 3);
    ASSERT_EQ(level->Tasks.size(), 1u);
    const auto& task = level->Tasks.front();
    EXPECT_EQ(task.Figures(), std::vector<glm::ivec2>{glm::ivec2(2, 1)});
    EXPECT_EQ(task.FiguresPositions(), std::vector<glm::vec2>{glm::vec2(0.5f, -2.0f)});
    EXPECT_EQ(task.GridSize(), glm::ivec2(2, 1));
    EXPECT_EQ(data.Find("2"), nullptr);
}

TEST(LevelTasksData, WhatIsWrittenReadsBackTheSame) {
    LevelsTasksData data;
    // The task has to be playable, because FromJson below applies the same checks as for any file:
    // two 1 by 2 tiles have area 4, which fills the 2 by 2 grid, and there is one position per
    // tile.
    data.LevelsConfigs.push_back(
        {"7", 2, {TaskConfig({1, 1}, {2, 2}, {0.5f, 1}, {{1, 2}, {1, 2}}, {{3, -1}, {4.5f, -1}})}});
    std::string text = data.ToJson();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_LT(text.find("\"CellSize\""), text.find("\"FiguresPositions\""));
    auto back = LevelsTasksData::FromJson(text);
    ASSERT_NE(back.Find("7"), nullptr);
    EXPECT_EQ(back.Find("7")->Tasks.front().FiguresPositions(), data.LevelsConfigs[0].Tasks[0].FiguresPositions());
    // Comparing the whole text a second time covers the fields that are not compared one by one
    // above, such as the grid position and the level's count.
    EXPECT_EQ(back.ToJson(), text);
}

// A file the game could not play is refused as it is read, naming the value, rather than failing
// (or taking every byte of memory) when the level starts.
TEST(LevelTasksData, ATaskTheGameCannotPlayIsRefusedAtItsValue) {
    // One task body and the path of the value that must be blamed. The defaults for the count and
    // the cell size are valid, so a case spoils one thing and leaves out the trailing members it
    // does not need.
    struct Case {
        const char* task;
        const char* path;
        int perComplete = 2;
        const char* cell = R"({"x": 1, "y": 1})";
    };
    // The cases keep the rest of the task plausible so that the blame is exact. In the zero-width
    // case the second tile alone covers the 2 cells of the grid, so a check of the total area
    // would pass and the tile at index 0 has to be caught by itself. A grid of 100000 by 100000
    // would have 10,000,000,000 cells, more than a 32-bit int can count.
    const Case cases[] = {
        {R"("GridSize": {"x": -1, "y": 2}, "Figures": [{"x": 1, "y": 1}], "FiguresPositions": [{"x": 0, "y": 0}])",
         "/LevelsConfigs/0/Tasks/0/GridSize"},
        {R"("GridSize": {"x": 100000, "y": 100000}, "Figures": [{"x": 1, "y": 1}],
            "FiguresPositions": [{"x": 0, "y": 0}])",
         "/LevelsConfigs/0/Tasks/0/GridSize"},
        {R"("GridSize": {"x": 1, "y": 1}, "Figures": [{"x": 1, "y": 1}], "FiguresPositions": [{"x": 0, "y": 0}])",
         "/LevelsConfigs/0/Tasks/0/CellSize", 2, R"({"x": 0, "y": 1})"},
        {R"("GridSize": {"x": 2, "y": 1}, "Figures": [{"x": 1, "y": 1}, {"x": 1, "y": 1}],
            "FiguresPositions": [{"x": 0, "y": 0}])",
         "/LevelsConfigs/0/Tasks/0/FiguresPositions"},
        {R"("GridSize": {"x": 2, "y": 1}, "Figures": [{"x": 0, "y": 1}, {"x": 2, "y": 1}],
            "FiguresPositions": [{"x": 0, "y": 0}, {"x": 2, "y": 0}])",
         "/LevelsConfigs/0/Tasks/0/Figures/0"},
        // The area matches, yet two 2 by 2 tiles do not both fit a 3 by 3 grid.
        {R"("GridSize": {"x": 3, "y": 3}, "Figures": [{"x": 2, "y": 2}, {"x": 2, "y": 2}, {"x": 1, "y": 1}],
            "FiguresPositions": [{"x": 0, "y": 0}, {"x": 2, "y": 0}, {"x": 4, "y": 0}])",
         "/LevelsConfigs/0/Tasks/0/Figures"},
        {R"("GridSize": {"x": 1, "y": 1}, "Figures": [{"x": 1, "y": 1}], "FiguresPositions": [{"x": 0, "y": 0}])",
         "/LevelsConfigs/0/LevelPerOneComplete", 0},
    };
    for (const auto& each : cases) {
        // Doubled braces are literal ones for fmt, and the three single pairs take the count, the
        // cell size and the task body in that order.
        std::string text = fmt::format(R"({{"LevelsConfigs": [{{"LevelId": "1", "LevelPerOneComplete": {},
            "Tasks": [{{"CellSize": {}, "GridPos": {{"x": 0, "y": 0}}, {}}}]}}]}})",
                                       each.perComplete, each.cell, each.task);
        try {
            // The second argument is the name that the error must carry back through File().
            LevelsTasksData::FromJson(text, "levels.json");
            // Reached only if nothing was thrown; without it a file that was wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "read: " << each.task;
        } catch (const engine::DataError& error) {
            EXPECT_EQ(error.Path(), each.path) << error.what();
            EXPECT_EQ(error.File(), "levels.json");
        }
    }
}

}  // namespace
}  // namespace games::tetris_party
