#pragma once
// The block puzzle's grid: its geometry in world units (x right, y up), which cells the tiles
// occupy, and the search that tells whether given tiles, unrotated and in order, exactly fill the
// free cells. A cell is (column, row) from (0, 0) at the bottom left; a tile is a rectangle of
// cells given by its bottom-left cell and its size in cells.

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace games::tetris_party {

// Occupancy, indexed [x][y]; true where a tile lies.
using Cells = std::vector<std::vector<bool>>;

class GridCells final {
public:
    static Cells Make(glm::ivec2 size) {
        return Cells(static_cast<size_t>(size.x), std::vector<bool>(static_cast<size_t>(size.y), false));
    }
    // Every cell of the rectangle inside the array and free; a figure of no cells fits anywhere.
    static bool IfCanBePlacedOnPos(const Cells& cells, glm::ivec2 figure, glm::ivec2 start);
    // Marks the rectangle, stopping at the array's edge.
    static void PlaceFigure(Cells& cells, glm::ivec2 figure, glm::ivec2 start);
    static void RemoveFigure(Cells& cells, glm::ivec2 figure, glm::ivec2 start);
    static Cells GetCopy(const Cells& cells) { return cells; }
    static bool IsCellsFull(const Cells& cells);
    // Places the figure when it fits there; true only then.
    static bool TryPlaceFigureOnPos(Cells& cells, glm::ivec2 figure, glm::ivec2 start);
    // The first start cell for each figure, in order (columns outer, rows inner), with which every
    // figure is placed and no cell is left free; none when there is no such placement. The cells
    // given are not changed.
    static std::optional<std::vector<glm::ivec2>> TryFindPositionsForFigures(const Cells& cells,
                                                                             const std::vector<glm::ivec2>& figures);

private:
    static bool Search(const Cells& cells, const std::vector<glm::ivec2>& figures, size_t index,
                       std::vector<glm::ivec2>& positions);
};

class TetrisGrid final {
public:
    TetrisGrid(glm::ivec2 gridSize, glm::vec2 cellSize, glm::vec2 startPosition);

    glm::ivec2 Size() const noexcept { return _size; }
    glm::vec2 CellSize() const noexcept { return _cellSize; }
    glm::vec2 StartPosition() const noexcept { return _startPosition; }
    glm::vec2 EndPosition() const noexcept { return _startPosition + _cellSize * glm::vec2(_size); }
    const Cells& GetCells() const noexcept { return _cells; }

    glm::vec2 GetCellPosition(glm::ivec2 cell) const { return _startPosition + _cellSize * glm::vec2(cell); }
    // The cell under a point of the grid's rectangle (edges included); none outside it. A point on
    // the right or top edge gives a column or row equal to the size, which no fit accepts.
    std::optional<glm::ivec2> TryGetCellByPosition(glm::vec2 point) const;
    bool IsPointInside(glm::vec2 point) const;
    // The grid cell under the bottom-left cell of a tile at `position` (its bottom-left corner)
    // whose extent is `extent` world units and `figure` cells; none unless the tile's centre and
    // every one of its cells' centres lie on the grid. Occupancy is not looked at.
    std::optional<glm::ivec2> TryGetInGridPosition(glm::vec2 position, glm::vec2 extent, glm::ivec2 figure) const;

    void PlaceFigure(glm::ivec2 figure, glm::ivec2 start) { GridCells::PlaceFigure(_cells, figure, start); }
    void RemoveFigure(glm::ivec2 figure, glm::ivec2 start) { GridCells::RemoveFigure(_cells, figure, start); }
    bool CanBePlaced(glm::ivec2 figure, glm::ivec2 start) const {
        return GridCells::IfCanBePlacedOnPos(_cells, figure, start);
    }
    // Whether the figure, lifted from `oldStart`, fits at `newStart` (its own cells count as free).
    bool TryMoveFigureInsideGrid(glm::ivec2 oldStart, glm::ivec2 newStart, glm::ivec2 figure) const;
    bool CanBeFilled(const std::vector<glm::ivec2>& unplacedFigures) const;
    std::optional<std::vector<glm::ivec2>> TryFindPositionsForFigures(const std::vector<glm::ivec2>& figures) const {
        return GridCells::TryFindPositionsForFigures(_cells, figures);
    }
    // Whether, with the figure at `start` lifted, the unplaced figures and then that one fill the grid.
    bool TryFillGirdChangingFigurePos(glm::ivec2 start, glm::ivec2 figure,
                                      const std::vector<glm::ivec2>& unplacedFigures) const;
    glm::vec2 GetGridSize() const { return _cellSize * glm::vec2(_size); }

private:
    Cells _cells;
    glm::vec2 _cellSize;
    glm::ivec2 _size;
    glm::vec2 _startPosition;
};

}  // namespace games::tetris_party
