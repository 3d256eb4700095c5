#pragma once
// The rules of the block puzzle's level generator, apart from its authoring scene: every choice of
// a number of tile sizes, the choices whose area fills a grid and that really tile it, a random
// starting layout of a task's tiles, and the level written into the level-task file.

#include "games/tetris_party/level_tasks_data.hpp"
#include "games/tetris_party/tetris_grid.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games::tetris_party {

struct LevelGenerationConfig {
    // Read from JSON: "levelId", "subLevelsPerOneCycle", "figuresCounts", and the sizes
    // "availableFieldSizes" and "availableFiguresSizes" as {"x": .., "y": ..} objects.
    static LevelGenerationConfig FromJson(std::string_view text, const std::string& file = {});
    std::string LevelId;
    int SubLevelsPerOneCycle = 1;
    std::vector<int> FiguresCounts;
    std::vector<glm::ivec2> AvailableFieldSizes;
    std::vector<glm::ivec2> AvailableFiguresSizes;
};

struct GeneratedFigure {
    glm::ivec2 GridSize{0};
    glm::vec2 FigureSize{0};
    glm::ivec2 Position{0};
};

struct GeneratedConfig {
    glm::vec2 GridPosition{0};
    std::vector<glm::vec2> FiguresPositions;
    std::shared_ptr<TetrisGrid> Grid;
    std::vector<GeneratedFigure> Set;
};

class LevelGeneration final {
public:
    // The area the starting layout spreads the tiles over, in world units.
    static constexpr float LayoutLeft = 1, LayoutRight = 9, LayoutBottom = -3.5f, LayoutTop = 3;
    static constexpr int LayoutAttempts = 10000;
    // Where the authoring scene draws a level's grids, and how large they may be: the level file
    // the game ships is written with these, so that its grids land left of the tiles' area.
    static constexpr glm::vec2 AuthoringGridCentre{3.2f, 0};
    static constexpr glm::vec2 AuthoringGridMaxSize{5, 4};

    LevelGeneration(glm::vec2 gridCentre, glm::vec2 gridWorldMaxSize)
        : _gridCentre(gridCentre), _gridWorldMaxSize(gridWorldMaxSize) {}

    // Every multiset of `count` sizes, in lexicographic order of their indices.
    static std::vector<std::vector<glm::ivec2>> CreateSets(int count, const std::vector<glm::ivec2>& sizes);
    // A grid of that size with square cells, as large as the area allows, centred on it.
    std::shared_ptr<TetrisGrid> CalculateGrid(glm::ivec2 size) const;
    // The sizes, largest first, placed so that they fill the grid; none when they cannot.
    static std::optional<std::vector<GeneratedFigure>> TryPlaceFigures(const TetrisGrid& grid,
                                                                       std::vector<glm::ivec2> sizes);
    // Every tiling of every grid size by every choice of sizes whose area matches it.
    std::vector<GeneratedConfig> Generate(const LevelGenerationConfig& config) const;
    // Non-overlapping bottom-left corners for the tiles in the layout area (touching is allowed);
    // none after the attempts run out.
    static std::optional<std::vector<glm::vec2>> GenerateNonCollidingPositions(const std::vector<glm::ivec2>& sizes,
                                                                               glm::vec2 cellSize);
    // The level's tasks, each with a fresh layout, else the layout the designer kept. Throws
    // std::invalid_argument when there is nothing to save or a task has no layout for every
    // tile, so that nothing invalid is written over the level file.
    static LevelTaskData MakeLevel(const LevelGenerationConfig& config, const std::vector<GeneratedConfig>& configs);
    // The file with this level in place of its earlier entry, at the end.
    static LevelsTasksData Save(std::optional<LevelsTasksData> file, LevelTaskData level);

private:
    glm::vec2 _gridCentre;
    glm::vec2 _gridWorldMaxSize;
};

}  // namespace games::tetris_party
