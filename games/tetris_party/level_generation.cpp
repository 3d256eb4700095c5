/*
 * Turns a generation config into solved grid tasks and then into a saveable level. Generate lists
 * the multisets of tile sizes once, pairs them with each field size and keeps the pairs whose area
 * matches and whose tiles can be placed. MakeLevel takes such results, possibly edited in between,
 * and gives each task a random starting layout or falls back on the one it carries. Save then puts
 * the finished level into the file's data. The steps share no state but the centre and maximum
 * size held by the object, which only CalculateGrid reads.
 */
#include "games/tetris_party/level_generation.hpp"

#include "engine/data/json_data.hpp"
#include "engine/data/sequence.hpp"
#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::tetris_party {

namespace {

// Extends soFar by one size and recurses until it holds count entries. Passing i rather than i + 1
// lets a size repeat, and not starting below i keeps indices from decreasing, so no choice turns
// up again in another order: count 2 over sizes A, B, C gives AA, AB, AC, BB, BC, CC.
void CreateSet(std::vector<std::vector<glm::ivec2>>& found, const std::vector<glm::ivec2>& soFar, int count,
               const std::vector<glm::ivec2>& sizes, size_t start) {
    for (size_t i = start; i < sizes.size(); ++i) {
        auto copy = soFar;
        copy.push_back(sizes[i]);
        if (static_cast<int>(copy.size()) < count)
            CreateSet(found, copy, count, sizes, i);
        else
            found.push_back(std::move(copy));
    }
}

int AreaOf(const std::vector<glm::ivec2>& sizes) {
    int area = 0;
    for (auto size : sizes) area += size.x * size.y;
    return area;
}

// Mirrors the JSON input, so that LevelGenerationConfig can hold plain glm sizes. Only
// subLevelsPerOneCycle may be left out, and it then stays 1.
struct ConfigRecord {
    std::string levelId;
    int subLevelsPerOneCycle = 1;
    std::vector<int> figuresCounts;
    std::vector<SerializableVector2Int> availableFieldSizes;
    std::vector<SerializableVector2Int> availableFiguresSizes;
    static void Fields(engine::FieldTable<ConfigRecord>& t) {
        t.Add("levelId", &ConfigRecord::levelId).Required();
        t.Add("subLevelsPerOneCycle", &ConfigRecord::subLevelsPerOneCycle);
        t.Add("figuresCounts", &ConfigRecord::figuresCounts).Required();
        t.Add("availableFieldSizes", &ConfigRecord::availableFieldSizes).Required();
        t.Add("availableFiguresSizes", &ConfigRecord::availableFiguresSizes).Required();
    }
};

std::vector<glm::ivec2> Sizes(const std::vector<SerializableVector2Int>& values) {
    std::vector<glm::ivec2> sizes;
    for (const auto& value : values) sizes.emplace_back(value.x, value.y);
    return sizes;
}

}  // namespace

LevelGenerationConfig LevelGenerationConfig::FromJson(std::string_view text, const std::string& file) {
    engine::JsonReadOptions options;
    options.file = file;
    auto record = engine::ReadJson<ConfigRecord>(text, options);
    return {record.levelId, record.subLevelsPerOneCycle, record.figuresCounts, Sizes(record.availableFieldSizes),
            Sizes(record.availableFiguresSizes)};
}

// Without the guard a count of 0 would still yield one-tile sets, because CreateSet adds a size
// before it compares the length with count.
std::vector<std::vector<glm::ivec2>> LevelGeneration::CreateSets(int count, const std::vector<glm::ivec2>& sizes) {
    std::vector<std::vector<glm::ivec2>> found;
    if (count > 0) CreateSet(found, {}, count, sizes, 0);
    return found;
}

// The tighter direction decides the cell: a 3 by 2 grid in a 5 by 4 area gets min(5/3, 4/2), about
// 1.67, so it is 5 wide and 3.33 high, and its corner lies 2.5 left of and 1.67 below the centre.
std::shared_ptr<TetrisGrid> LevelGeneration::CalculateGrid(glm::ivec2 size) const {
    float cell =
        std::min(_gridWorldMaxSize.x / static_cast<float>(size.x), _gridWorldMaxSize.y / static_cast<float>(size.y));
    glm::vec2 corner =
        _gridCentre - glm::vec2(cell * static_cast<float>(size.x), cell * static_cast<float>(size.y)) * 0.5f;
    return std::make_shared<TetrisGrid>(size, glm::vec2(cell), corner);
}

std::optional<std::vector<GeneratedFigure>> LevelGeneration::TryPlaceFigures(const TetrisGrid& grid,
                                                                             std::vector<glm::ivec2> sizes) {
    // Longest diagonal first, and of two with equal diagonals the wider one, so 2 by 1 comes
    // before 1 by 2. The positions found below match this sorted order, not the caller's, which is
    // why each figure is built from sizes[i] and positions[i] together.
    engine::StableSort(sizes, [](glm::ivec2 a, glm::ivec2 b) {
        float la = glm::length(glm::vec2(a)), lb = glm::length(glm::vec2(b));
        return la != lb ? la > lb : a.x > b.x;
    });
    auto positions = grid.TryFindPositionsForFigures(sizes);
    if (!positions) return std::nullopt;
    std::vector<GeneratedFigure> figures;
    for (size_t i = 0; i < sizes.size(); ++i)
        figures.push_back({sizes[i], grid.CellSize() * glm::vec2(sizes[i]), (*positions)[i]});
    return figures;
}

std::vector<GeneratedConfig> LevelGeneration::Generate(const LevelGenerationConfig& config) const {
    std::vector<std::vector<glm::ivec2>> sets;
    for (int count : config.FiguresCounts) {
        // The sets do not depend on the field size, so they are built once and reused for each
        // grid.
        auto found = CreateSets(count, config.AvailableFiguresSizes);
        sets.insert(sets.end(), found.begin(), found.end());
    }
    std::vector<GeneratedConfig> results;
    for (auto size : config.AvailableFieldSizes) {
        auto grid = CalculateGrid(size);
        for (const auto& set : sets) {
            // Comparing areas is cheap and spares the placement search for sets that cannot fill
            // the grid. Equal area alone is not enough: 2x2, 2x2 and 1x1 cover 9 cells, yet do not
            // tile a 3 by 3 grid.
            if (AreaOf(set) != size.x * size.y) continue;
            // FiguresPositions starts empty, which means that no layout has been kept yet. Results
            // for one field size share the same grid object, so a change of place belongs in
            // GridPosition.
            if (auto figures = TryPlaceFigures(*grid, set))
                results.push_back({grid->StartPosition(), {}, grid, std::move(*figures)});
        }
    }
    return results;
}

std::optional<std::vector<glm::vec2>> LevelGeneration::GenerateNonCollidingPositions(
    const std::vector<glm::ivec2>& sizes, glm::vec2 cellSize) {
    std::vector<glm::vec2> positions;
    std::vector<glm::vec2> extents;
    // The attempts are one budget for the whole layout, not for each tile. positions.size()
    // doubles as the index of the tile being placed, so a collision simply retries the same tile
    // with new random numbers.
    for (int attempt = 0; attempt < LayoutAttempts && positions.size() < sizes.size(); ++attempt) {
        glm::vec2 extent = cellSize * glm::vec2(sizes[positions.size()]);
        // The upper bounds leave room for the tile's own extent, since at is its lower left
        // corner: a tile 2 wide gets x between 1 and 7 and so ends at 9 at the latest.
        glm::vec2 at(foundation::PelloRandom::Range(LayoutLeft, LayoutRight - extent.x),
                     foundation::PelloRandom::Range(LayoutBottom, LayoutTop - extent.y));
        bool collides = false;
        for (size_t k = 0; k < positions.size() && !collides; ++k) {
            glm::vec2 other = positions[k], size = extents[k];
            // Two rectangles are apart as soon as one axis separates them. With <= shared edges
            // pass: a tile at x 1 and 2 wide may stand beside another at x 3.
            bool apart = at.x + extent.x <= other.x || other.x + size.x <= at.x || at.y + extent.y <= other.y ||
                         other.y + size.y <= at.y;
            collides = !apart;
        }
        if (collides) continue;
        positions.push_back(at);
        extents.push_back(extent);
    }
    if (positions.size() < sizes.size()) return std::nullopt;
    return positions;
}

LevelTaskData LevelGeneration::MakeLevel(const LevelGenerationConfig& config,
                                         const std::vector<GeneratedConfig>& configs) {
    if (configs.empty())
        throw std::invalid_argument(fmt::format("The level {} has no generated task to save", config.LevelId));
    LevelTaskData level{config.LevelId, config.SubLevelsPerOneCycle, {}};
    for (size_t index = 0; index < configs.size(); ++index) {
        const auto& generated = configs[index];
        std::vector<glm::ivec2> sizes;
        for (const auto& figure : generated.Set) sizes.push_back(figure.GridSize);
        auto positions = GenerateNonCollidingPositions(sizes, generated.Grid->CellSize());
        // The fallback holds a place for each tile only if one was kept for this task; an empty
        // one fails the count check below.
        std::vector<glm::vec2> layout = positions ? *positions : generated.FiguresPositions;
        if (layout.size() != sizes.size())
            throw std::invalid_argument(
                fmt::format("Task {} of level {} has no starting place for each of its {} tiles; nothing was saved",
                            index + 1, config.LevelId, sizes.size()));
        // GridPosition is written rather than the grid's own start position, because it is the
        // value that follows a moved grid.
        level.Tasks.emplace_back(generated.Grid->CellSize(), generated.Grid->Size(), generated.GridPosition, sizes,
                                 layout);
    }
    return level;
}

// A replaced level moves to the end, so saving the first of three levels again makes it the last;
// the others keep their order.
LevelsTasksData LevelGeneration::Save(std::optional<LevelsTasksData> file, LevelTaskData level) {
    if (!file) return LevelsTasksData{{std::move(level)}};
    auto& levels = file->LevelsConfigs;
    auto earlier = std::find_if(levels.begin(), levels.end(),
                                [&](const LevelTaskData& entry) { return entry.LevelId == level.LevelId; });
    if (earlier != levels.end()) levels.erase(earlier);
    levels.push_back(std::move(level));
    // Dereferencing the optional gives an lvalue, so without the explicit move the whole file
    // would be copied.
    return std::move(*file);
}

}  // namespace games::tetris_party
