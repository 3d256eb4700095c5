/*
 * Converts level tasks between JSON and the types the game and the generator use, and refuses data
 * that could not be played. FromJson parses through the Fields tables and then runs CheckPlayable,
 * so its callers receive data only if each task's tiles really fill its grid. ToJson writes
 * through the same tables without that check. TaskConfig stores plain serializable vectors and
 * rebuilds glm values in its accessors.
 */
#include "games/tetris_party/level_tasks_data.hpp"

#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "games/tetris_party/tetris_grid.hpp"

#include <fmt/format.h>

#include <cmath>

namespace games::tetris_party {

namespace {

// Needed beside the sign checks, because a comparison with NaN is false: a NaN cell size would
// slip past a test for <= 0.
bool Finite(glm::vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

// Throws DataError at the first value of the file the game could not play.
void CheckPlayable(const LevelsTasksData& data, const std::string& file) {
    engine::SourcePlace place{file.empty() ? nullptr : std::make_shared<const std::string>(file)};
    // Throws on each call, so the code after a check may rely on what it established. The path
    // names the faulty value within the JSON, for instance /LevelsConfigs/0/Tasks/2/GridSize.
    auto refuse = [&](const std::string& path, const std::string& problem) {
        throw engine::DataError(place, path, problem);
    };
    for (size_t l = 0; l < data.LevelsConfigs.size(); ++l) {
        const auto& level = data.LevelsConfigs[l];
        const std::string levelPath = fmt::format("/LevelsConfigs/{}", l);
        if (level.LevelPerOneComplete < 1 || level.LevelPerOneComplete > LevelsTasksData::MaxTasksPerLevel)
            refuse(levelPath + "/LevelPerOneComplete",
                   fmt::format("a level is finished by 1 to {} tasks, not {}", LevelsTasksData::MaxTasksPerLevel,
                               level.LevelPerOneComplete));
        // A level without tasks passes, as there is nothing in it to check.
        for (size_t t = 0; t < level.Tasks.size(); ++t) {
            const auto& task = level.Tasks[t];
            const std::string path = fmt::format("{}/Tasks/{}", levelPath, t);
            // The size is bounded before it is used further down, for the total area and for
            // making the cells of the placement search.
            glm::ivec2 size = task.GridSize();
            if (size.x < 1 || size.y < 1 || size.x > LevelsTasksData::MaxGridSide ||
                size.y > LevelsTasksData::MaxGridSide)
                refuse(path + "/GridSize", fmt::format("a grid has 1 to {} columns and rows, not {} by {}",
                                                       LevelsTasksData::MaxGridSide, size.x, size.y));
            glm::vec2 cell = task.CellSize();
            if (!Finite(cell) || cell.x <= 0 || cell.y <= 0)
                refuse(path + "/CellSize", "a cell's size is a positive number");
            if (!Finite(task.GridPos())) refuse(path + "/GridPos", "a grid's place is a number");
            // The accessors build new vectors on each call, so both lists are fetched once and
            // then indexed.
            const auto figures = task.Figures();
            const auto positions = task.FiguresPositions();
            if (figures.empty() || figures.size() > static_cast<size_t>(LevelsTasksData::MaxTiles))
                refuse(path + "/Figures",
                       fmt::format("a task has 1 to {} tiles, not {}", LevelsTasksData::MaxTiles, figures.size()));
            // The loop below reads positions[f] for each figure, which relies on the two lists
            // having the same length.
            if (positions.size() != figures.size())
                refuse(path + "/FiguresPositions",
                       fmt::format("{} starting places for {} tiles", positions.size(), figures.size()));
            int area = 0;
            for (size_t f = 0; f < figures.size(); ++f) {
                glm::ivec2 figure = figures[f];
                area += figure.x * figure.y;
                // Sides are compared as they stand, without turning the tile: a 3 by 1 tile is
                // refused for a grid of 2 columns and 3 rows, though it would fit upright.
                if (figure.x < 1 || figure.y < 1 || figure.x > size.x || figure.y > size.y)
                    refuse(fmt::format("{}/Figures/{}", path, f),
                           fmt::format("a {} by {} tile does not fit a {} by {} grid", figure.x, figure.y, size.x,
                                       size.y));
                if (!Finite(positions[f]))
                    refuse(fmt::format("{}/FiguresPositions/{}", path, f), "a starting place is a number");
            }
            // The area test comes first and skips the search when the sum is already wrong. The
            // search is still needed for sums that match: two 2x2 tiles and a 1x1 add up to 9, but
            // no placement fits them into a 3 by 3 grid.
            if (area != size.x * size.y || !GridCells::TryFindPositionsForFigures(GridCells::Make(size), figures))
                refuse(path + "/Figures", fmt::format("the tiles do not fill the {} by {} grid", size.x, size.y));
        }
    }
}

}  // namespace

void SerializableVector2::Fields(engine::FieldTable<SerializableVector2>& t) {
    t.Add("x", &SerializableVector2::x);
    t.Add("y", &SerializableVector2::y);
}

// The generator's input reads its field and tile sizes through this table too, so renaming a key
// here changes both formats.
void SerializableVector2Int::Fields(engine::FieldTable<SerializableVector2Int>& t) {
    t.Add("x", &SerializableVector2Int::x);
    t.Add("y", &SerializableVector2Int::y);
}

// Copies the values without checking them. Figures and places belong together by index, so the
// caller must pass lists of equal length in the same order; MakeLevel verifies the length before
// it gets here.
TaskConfig::TaskConfig(glm::vec2 cellSize, glm::ivec2 gridSize, glm::vec2 gridPos,
                       const std::vector<glm::ivec2>& figures, const std::vector<glm::vec2>& figuresPositions)
    : _cellSize{cellSize.x, cellSize.y}, _gridSize{gridSize.x, gridSize.y}, _gridPos{gridPos.x, gridPos.y} {
    for (auto figure : figures) _figures.push_back({figure.x, figure.y});
    for (auto position : figuresPositions) _figuresPositions.push_back({position.x, position.y});
}

// These names are the file's format for reading and writing alike, and CheckPlayable repeats them
// in its error paths, so a renamed key has to change in both places.
void TaskConfig::Fields(engine::FieldTable<TaskConfig>& t) {
    t.Add("CellSize", &TaskConfig::_cellSize);
    t.Add("GridSize", &TaskConfig::_gridSize);
    t.Add("GridPos", &TaskConfig::_gridPos);
    t.Add("Figures", &TaskConfig::_figures);
    t.Add("FiguresPositions", &TaskConfig::_figuresPositions);
}

// Returns a fresh vector, so changing it does not alter the task.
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
    // Keys that the tables do not name are skipped instead of failing the read. They are not held
    // in the data, so reading a file and saving it again drops them.
    options.fields.unknownNames = engine::UnknownNames::Ignore;
    auto data = engine::ReadJson<LevelsTasksData>(text, options);
    // Runs before the data is handed out; a single bad task makes the whole file fail, not just
    // its level.
    CheckPlayable(data, file);
    return data;
}

std::string LevelsTasksData::ToJson() const { return engine::WriteJson(*this); }

// Returns the first level with that id, or null if there is none. The pointer refers into
// LevelsConfigs, so it must not be used after that vector is changed or the data destroyed.
const LevelTaskData* LevelsTasksData::Find(const std::string& levelId) const {
    for (const auto& level : LevelsConfigs)
        if (level.LevelId == levelId) return &level;
    return nullptr;
}

}  // namespace games::tetris_party
