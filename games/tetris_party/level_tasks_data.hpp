#pragma once
// The block puzzle's level-task file: for each level, how many tasks finish it and the pool its
// tasks are dealt from, each task a grid and its tiles with their starting places. Vectors are
// written as {"x": .., "y": ..} objects. A file is read only when the game can play every task of
// it: each grid of a size the screen holds, with cells of a positive size, and tiles that fill
// it exactly.

#include "engine/data/field_table.hpp"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace games::tetris_party {

struct SerializableVector2 {
    float x = 0;
    float y = 0;
    static void Fields(engine::FieldTable<SerializableVector2>& t);
};

struct SerializableVector2Int {
    int x = 0;
    int y = 0;
    static void Fields(engine::FieldTable<SerializableVector2Int>& t);
};

class TaskConfig final {
public:
    TaskConfig() = default;
    TaskConfig(glm::vec2 cellSize, glm::ivec2 gridSize, glm::vec2 gridPos, const std::vector<glm::ivec2>& figures,
               const std::vector<glm::vec2>& figuresPositions);
    static void Fields(engine::FieldTable<TaskConfig>& t);

    glm::vec2 CellSize() const { return {_cellSize.x, _cellSize.y}; }
    glm::ivec2 GridSize() const { return {_gridSize.x, _gridSize.y}; }
    glm::vec2 GridPos() const { return {_gridPos.x, _gridPos.y}; }
    std::vector<glm::ivec2> Figures() const;
    std::vector<glm::vec2> FiguresPositions() const;

private:
    SerializableVector2 _cellSize;
    SerializableVector2Int _gridSize;
    SerializableVector2 _gridPos;
    std::vector<SerializableVector2Int> _figures;
    std::vector<SerializableVector2> _figuresPositions;
};

struct LevelTaskData {
    std::string LevelId;
    int LevelPerOneComplete = 0;
    std::vector<TaskConfig> Tasks;
    static void Fields(engine::FieldTable<LevelTaskData>& t);
};

struct LevelsTasksData {
    // What a level may ask for: more cells or tiles would not fit the task area, and the search
    // for the tiles' places grows with their number.
    static constexpr int MaxGridSide = 6;
    static constexpr int MaxTiles = 10;
    static constexpr int MaxTasksPerLevel = 10;

    std::vector<LevelTaskData> LevelsConfigs;
    static void Fields(engine::FieldTable<LevelsTasksData>& t);

    // Keys in any order; keys it does not know are left alone. Throws engine::DataError, naming
    // the value, for a file that does not read or that holds a task the game cannot play: a grid
    // side outside 1..MaxGridSide, a cell size that is not positive, a place that is not a number,
    // no tile or more than MaxTiles, a starting place missing for a tile, tiles that do not fill the
    // grid, or a level finished by a number of tasks outside 1..MaxTasksPerLevel. (A level without
    // tasks reads; the game refuses to start it.)
    static LevelsTasksData FromJson(std::string_view text, const std::string& file = {});
    // One line, the keys in the file's order.
    std::string ToJson() const;
    // The first entry of that level; null without one.
    const LevelTaskData* Find(const std::string& levelId) const;
};

}  // namespace games::tetris_party
