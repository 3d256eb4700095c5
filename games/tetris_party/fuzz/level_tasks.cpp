// Any text as the block puzzle's level-task file: it is refused with a DataError, or every task of
// every level is one the game can lay out and play: its grid is made, its tiles have a place each
// that fills it, and the file written back reads back the same.

#include "engine/data/data_error.hpp"
#include "games/tetris_party/level_tasks_data.hpp"
#include "games/tetris_party/tetris_grid.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace games::tetris_party;
    LevelsTasksData file;
    try {
        file = LevelsTasksData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    for (const auto& level : file.LevelsConfigs) {
        if (level.LevelPerOneComplete < 1 || level.LevelPerOneComplete > LevelsTasksData::MaxTasksPerLevel)
            __builtin_trap();
        if (file.Find(level.LevelId) == nullptr) __builtin_trap();
        for (const auto& task : level.Tasks) {
            TetrisGrid grid(task.GridSize(), task.CellSize(), task.GridPos());
            auto figures = task.Figures();
            if (task.FiguresPositions().size() != figures.size()) __builtin_trap();
            auto places = grid.TryFindPositionsForFigures(figures);
            if (!places || places->size() != figures.size()) __builtin_trap();
            for (size_t i = 0; i < figures.size(); ++i) grid.PlaceFigure(figures[i], (*places)[i]);
            if (!GridCells::IsCellsFull(grid.GetCells())) __builtin_trap();
        }
    }
    std::string written = file.ToJson();
    if (LevelsTasksData::FromJson(written).ToJson() != written) __builtin_trap();
    return 0;
}
