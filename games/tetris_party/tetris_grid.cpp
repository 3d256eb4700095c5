/*
 * Keeps a grid of occupied flags, indexed by column and then row, and answers where rectangular
 * figures fit and whether a set of them can fill what is left. The static helpers work on any
 * cells they are handed, and the grid object adds a world position and a cell size to turn points
 * into cells. Questions about moving or filling are tried on copies, so asking them leaves the
 * grid's own occupancy as it was.
 */
#include "games/tetris_party/tetris_grid.hpp"

#include <climits>

namespace games::tetris_party {

// A figure with no width or height covers nothing and fits anywhere, even at a negative start,
// because that check comes first. Otherwise the whole rectangle must lie inside and be free: {3,
// 1} at (0, 0) fails on a 2 by 2 grid, as 0 + 3 > 2.
bool GridCells::IfCanBePlacedOnPos(const Cells& cells, glm::ivec2 figure, glm::ivec2 start) {
    if (figure.x <= 0 || figure.y <= 0) return true;
    if (start.x < 0 || start.y < 0) return false;
    const int columns = static_cast<int>(cells.size());
    // The first column's height stands for all of them, so the columns must be equally tall.
    const int rows = columns == 0 ? 0 : static_cast<int>(cells.front().size());
    if (start.x + figure.x > columns || start.y + figure.y > rows) return false;
    for (int x = start.x; x < start.x + figure.x; ++x)
        for (int y = start.y; y < start.y + figure.y; ++y)
            if (cells[static_cast<size_t>(x)][static_cast<size_t>(y)]) return false;
    return true;
}

// Marks cells without asking whether they were free, and cuts off whatever passes the far edges.
// The start must not be negative, since it is used as an index directly.
void GridCells::PlaceFigure(Cells& cells, glm::ivec2 figure, glm::ivec2 start) {
    for (int x = start.x; x < start.x + figure.x && x < static_cast<int>(cells.size()); ++x)
        for (int y = start.y; y < start.y + figure.y && y < static_cast<int>(cells[static_cast<size_t>(x)].size()); ++y)
            cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
}

// Clears the whole rectangle whoever filled it, so size and start must be those the figure was
// placed with.
void GridCells::RemoveFigure(Cells& cells, glm::ivec2 figure, glm::ivec2 start) {
    for (int x = start.x; x < start.x + figure.x && x < static_cast<int>(cells.size()); ++x)
        for (int y = start.y; y < start.y + figure.y && y < static_cast<int>(cells[static_cast<size_t>(x)].size()); ++y)
            cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = false;
}

// A grid without cells counts as full, as there is no free cell to find.
bool GridCells::IsCellsFull(const Cells& cells) {
    for (const auto& column : cells)
        for (bool occupied : column)
            if (!occupied) return false;
    return true;
}

bool GridCells::TryPlaceFigureOnPos(Cells& cells, glm::ivec2 figure, glm::ivec2 start) {
    if (!IfCanBePlacedOnPos(cells, figure, start)) return false;
    PlaceFigure(cells, figure, start);
    return true;
}

// Depth-first search that places the figures in list order, trying starts column by column from
// the bottom. On a 2 by 2 grid with two {1, 2} figures, the first takes (0, 0), the second fails
// at (0, 0) and (0, 1), then fits at (1, 0).
bool GridCells::Search(const Cells& cells, const std::vector<glm::ivec2>& figures, size_t index,
                       std::vector<glm::ivec2>& positions) {
    // Placing every figure is not enough: a leftover free cell fails this branch and sends the
    // search back to other starts.
    if (index >= figures.size()) return IsCellsFull(cells);
    const int columns = static_cast<int>(cells.size());
    const int rows = columns == 0 ? 0 : static_cast<int>(cells.front().size());
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            // Each try gets its own copy, so a failed branch needs no undoing.
            Cells copy = GetCopy(cells);
            // A figure that does not fit here ends this branch: every figure must be placed.
            if (!TryPlaceFigureOnPos(copy, figures[index], {x, y})) continue;
            if (Search(copy, figures, index + 1, positions)) {
                // Positions are written only while a successful search unwinds, last figure first,
                // so inserting at the front restores the order of the figures.
                positions.insert(positions.begin(), glm::ivec2(x, y));
                return true;
            }
        }
    return false;
}

std::optional<std::vector<glm::ivec2>> GridCells::TryFindPositionsForFigures(const Cells& cells,
                                                                             const std::vector<glm::ivec2>& figures) {
    std::vector<glm::ivec2> positions;
    if (!Search(cells, figures, 0, positions)) return std::nullopt;
    return positions;
}

TetrisGrid::TetrisGrid(glm::ivec2 gridSize, glm::vec2 cellSize, glm::vec2 startPosition)
    : _cells(GridCells::Make(gridSize)), _cellSize(cellSize), _size(gridSize), _startPosition(startPosition) {}

bool TetrisGrid::IsPointInside(glm::vec2 point) const {
    glm::vec2 end = EndPosition();
    return _startPosition.x <= point.x && point.x <= end.x && _startPosition.y <= point.y && point.y <= end.y;
}

// The cast drops the fraction, which rounds down because a point inside has no negative offset.
// The far edges count as inside, so a point exactly there gives an index equal to the size, one
// past the last cell.
std::optional<glm::ivec2> TetrisGrid::TryGetCellByPosition(glm::vec2 point) const {
    if (!IsPointInside(point)) return std::nullopt;
    glm::vec2 offset = (point - _startPosition) / _cellSize;
    return glm::ivec2(static_cast<int>(offset.x), static_cast<int>(offset.y));
}

// The tile's centre and the centre of every cell it would cover must be on the grid. With unit
// cells from (-2, -1), a {1, 2} tile at (0.9, -0.9) has its lowest cell centre at (1.4, -0.4),
// which is 3.4 and 0.6 from the start, hence cell (3, 0). Occupancy is not looked at.
std::optional<glm::ivec2> TetrisGrid::TryGetInGridPosition(glm::vec2 position, glm::vec2 extent,
                                                           glm::ivec2 figure) const {
    // The largest values let the first cell found replace them; a figure with no cells returns
    // them unchanged.
    glm::ivec2 start(INT_MAX, INT_MAX);
    if (!IsPointInside(position + extent * 0.5f)) return std::nullopt;
    if (figure.x <= 0) return start;
    for (int i = 0; i < figure.x; ++i)
        for (int j = 0; j < figure.y; ++j) {
            auto cell = TryGetCellByPosition(position + _cellSize * 0.5f + _cellSize * glm::vec2(i, j));
            if (!cell) return std::nullopt;
            if (cell->x <= start.x && cell->y <= start.y) start = *cell;
        }
    return start;
}

// Only answers whether the move is possible. The figure's old cells are cleared in the copy first,
// so it may overlap its former place or stay put.
bool TetrisGrid::TryMoveFigureInsideGrid(glm::ivec2 oldStart, glm::ivec2 newStart, glm::ivec2 figure) const {
    Cells copy = GridCells::GetCopy(_cells);
    GridCells::RemoveFigure(copy, figure, oldStart);
    return GridCells::IfCanBePlacedOnPos(copy, figure, newStart);
}

bool TetrisGrid::CanBeFilled(const std::vector<glm::ivec2>& unplacedFigures) const {
    return GridCells::TryFindPositionsForFigures(_cells, unplacedFigures).has_value();
}

// Lifts the placed figure and searches with it added to the loose ones, so it tells whether moving
// this one figure could still lead to a full grid. The search tries all starts, so adding it last
// affects the positions found, not the answer.
bool TetrisGrid::TryFillGirdChangingFigurePos(glm::ivec2 start, glm::ivec2 figure,
                                              const std::vector<glm::ivec2>& unplacedFigures) const {
    Cells copy = GridCells::GetCopy(_cells);
    GridCells::RemoveFigure(copy, figure, start);
    auto figures = unplacedFigures;
    figures.push_back(figure);
    return GridCells::TryFindPositionsForFigures(copy, figures).has_value();
}

}  // namespace games::tetris_party
