#include "games/tetris_party/level_tasks_data.hpp"

#include "engine/data/json_data.hpp"

namespace games::tetris_party {

void SerializableVector2::Fields(engine::FieldTable<SerializableVector2>& t) {
    t.Add("x", &SerializableVector2::x);
    t.Add("y", &SerializableVector2::y);
}

void SerializableVector2Int::Fields(engine::FieldTable<SerializableVector2Int>& t) {
    t.Add("x", &SerializableVector2Int::x);
    t.Add("y", &SerializableVector2Int::y);
}

TaskConfig::TaskConfig(glm::vec2 cellSize, glm::ivec2 gridSize, glm::vec2 gridPos,
                       const std::vector<glm::ivec2>& figures, const std::vector<glm::vec2>& figuresPositions)
    : _cellSize{cellSize.x, cellSize.y}, _gridSize{gridSize.x, gridSize.y}, _gridPos{gridPos.x, gridPos.y} {
    for (auto figure : figures) _figures.push_back({figure.x, figure.y});
    for (auto position : figuresPositions) _figuresPositions.push_back({position.x, position.y});
}

void TaskConfig::Fields(engine::FieldTable<TaskConfig>& t) {
    t.Add("CellSize", &TaskConfig::_cellSize);
    t.Add("GridSize", &TaskConfig::_gridSize);
    t.Add("GridPos", &TaskConfig::_gridPos);
    t.Add("Figures", &TaskConfig::_figures);
    t.Add("FiguresPositions", &TaskConfig::_figuresPositions);
}

std::vector<glm::ivec2> TaskConfig::Figures() const {
    std::vector<glm::ivec2> figures;
    for (const auto& figure : _figures) figures.emplace_back(figure.x, figure.y);
    return figures;
}

std::vector<glm::vec2> TaskConfig::FiguresPositions() const {
    std::vector<glm::vec2> positions;
    for (const auto& position : _figuresPositions) positions.emplace_back(position.x, position.y);
    return positions;
}

void LevelTaskData::Fields(engine::FieldTable<LevelTaskData>& t) {
    t.Add("LevelId", &LevelTaskData::LevelId);
    t.Add("LevelPerOneComplete", &LevelTaskData::LevelPerOneComplete);
    t.Add("Tasks", &LevelTaskData::Tasks);
}

void LevelsTasksData::Fields(engine::FieldTable<LevelsTasksData>& t) {
    t.Add("LevelsConfigs", &LevelsTasksData::LevelsConfigs);
}

LevelsTasksData LevelsTasksData::FromJson(std::string_view text, const std::string& file) {
    engine::JsonReadOptions options;
    options.file = file;
    options.fields.unknownNames = engine::UnknownNames::Ignore;
    return engine::ReadJson<LevelsTasksData>(text, options);
}

std::string LevelsTasksData::ToJson() const { return engine::WriteJson(*this); }

const LevelTaskData* LevelsTasksData::Find(const std::string& levelId) const {
    for (const auto& level : LevelsConfigs)
        if (level.LevelId == levelId) return &level;
    return nullptr;
}

}  // namespace games::tetris_party
