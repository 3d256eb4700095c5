/*
 * Places objects under a parent in two ways, with positions running right in x and down into
 * negative y. The first grid keeps a table of equal cells, column by column, finds a free block
 * for each object, grows the table when there is none and can fit the parent to it. The second
 * keeps no table: it looks for a gap among the rectangles of the objects placed so far, filling
 * columns from the top.
 */
#include "games/elements/layout/ui_grids.hpp"

#include "engine/core/log.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace games::layout {

void CellCount::Fields(engine::FieldTable<CellCount>& t) {
    t.Add("x", &CellCount::x);
    t.Add("y", &CellCount::y);
}

void CustomCellsUIGrid::Fields(engine::FieldTable<CustomCellsUIGrid>& t) {
    t.Add("parentObject", &CustomCellsUIGrid::parentObject).Required();
    t.Add("left", &CustomCellsUIGrid::left);
    t.Add("right", &CustomCellsUIGrid::right);
    t.Add("top", &CustomCellsUIGrid::top);
    t.Add("bottom", &CustomCellsUIGrid::bottom);
    t.Add("spacing", &CustomCellsUIGrid::spacing);
    t.Add("cellSize", &CustomCellsUIGrid::cellSize);
    t.Add("startGridSize", &CustomCellsUIGrid::startGridSize);
    t.Add("gridSizeStep", &CustomCellsUIGrid::gridSizeStep);
    t.Add("increaseHeight", &CustomCellsUIGrid::increaseHeight);
    t.Add("increaseWidth", &CustomCellsUIGrid::increaseWidth);
    t.Add("fitHeight", &CustomCellsUIGrid::fitHeight);
    t.Add("fitWidth", &CustomCellsUIGrid::fitWidth);
}

void CustomCellsUIGrid::OnStarted() { EnsureStarted(); }

// Runs from OnStarted or from the first placement, whichever comes first; the flag keeps a later
// OnStarted from building the table again.
void CustomCellsUIGrid::EnsureStarted() {
    if (_started) return;
    _started = true;
    // Pivot (0, 1) is the top left corner, matching cell offsets that run right and into negative
    // y.
    parentObject->SetPivot({0, 1});
    parentObject->SetAnchoredPosition({0, 0});
    _startPosition = {0, 0};
    MakeCells(startGridSize.Vector());
    _gridCanBeResized = increaseHeight || increaseWidth;
}

glm::ivec2 CustomCellsUIGrid::GridSize() const {
    return {static_cast<int>(_cells.size()), _cells.empty() ? 0 : static_cast<int>(_cells[0].size())};
}

const CustomCellsUIGrid::GridCell& CustomCellsUIGrid::Cell(int x, int y) const {
    return _cells.at(static_cast<size_t>(x)).at(static_cast<size_t>(y));
}

// Builds a new table of the given size, a negative size counting as 0. With left 10, cells 100
// wide and spacing 5, column 2 starts at 10 + 105 * 2 = 220. Occupants of cells outside the new
// size are dropped from the table.
void CustomCellsUIGrid::MakeCells(glm::ivec2 size) {
    std::vector<std::vector<GridCell>> cells(static_cast<size_t>(std::max(size.x, 0)),
                                             std::vector<GridCell>(static_cast<size_t>(std::max(size.y, 0))));
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) {
            auto& cell = cells[static_cast<size_t>(x)][static_cast<size_t>(y)];
            cell.Position = {
                _startPosition.x + static_cast<float>(left) + (cellSize.x + spacing.x) * static_cast<float>(x),
                _startPosition.y - static_cast<float>(top) - (cellSize.y + spacing.y) * static_cast<float>(y)};
            // Occupants keep their column and row.
            if (static_cast<size_t>(x) < _cells.size() && static_cast<size_t>(y) < _cells[0].size())
                cell.Gridable = _cells[static_cast<size_t>(x)][static_cast<size_t>(y)].Gridable;
        }
    _cells = std::move(cells);
}

// The bounds test comes first, as Cell throws outside the table: with 4 columns, a block 2 wide at
// column 3 needs 5 and is refused.
bool CustomCellsUIGrid::Fits(glm::ivec2 at, glm::ivec2 size) const {
    const glm::ivec2 grid = GridSize();
    if (at.x + size.x > grid.x || at.y + size.y > grid.y) return false;
    for (int x = at.x; x < at.x + size.x; ++x)
        for (int y = at.y; y < at.y + size.y; ++y)
            if (Cell(x, y).Gridable) return false;
    return true;
}

// Goes down a column, then on to the next, taking up from where the last placement left off;
// `found` is written only on success.
bool CustomCellsUIGrid::FindFree(glm::ivec2 size, glm::ivec2& found) const {
    const glm::ivec2 grid = GridSize();
    for (int x = _lastPlacedPosition.x; x < grid.x; ++x)
        for (int y = _lastPlacedPosition.y; y < grid.y; ++y)
            if (!Cell(x, y).Gridable && Fits({x, y}, size)) {
                found = {x, y};
                return true;
            }
    return false;
}

void CustomCellsUIGrid::Grow() {
    glm::ivec2 size = GridSize();
    if (increaseWidth) size.x += gridSizeStep;
    if (increaseHeight) size.y += gridSizeStep;
    MakeCells(size);
}

void CustomCellsUIGrid::PlaceObjectToGrid(IGridable& gridable, glm::ivec2 size) {
    EnsureStarted();
    glm::ivec2 at;
    // Each growth adds room; a step of 0 cannot, so the search gives up instead of spinning.
    while (!FindFree(size, at)) {
        if (!_gridCanBeResized || gridSizeStep <= 0)
            throw std::logic_error("Grid can not be resized and is already full");
        const glm::ivec2 before = GridSize();
        Grow();
        // Reached, for example, by a table with no columns that may grow only in height: its size
        // still reads 0 by 0.
        if (GridSize() == before) throw std::logic_error("Grid can not be resized and is already full");
        // An object larger than a growth in the direction that cannot grow never fits.
        if ((!increaseHeight && size.y > GridSize().y) || (!increaseWidth && size.x > GridSize().x))
            throw std::logic_error("Grid can not be resized and is already full");
    }
    PlaceAt(gridable, at, size);
    FitContainer();
}

void CustomCellsUIGrid::PlaceAt(IGridable& gridable, glm::ivec2 at, glm::ivec2 size) {
    gridable.SetParent(&parentObject->Owner());
    _xSize = at.x + size.x;
    // A block starting in the bottom row sends the next search back to the top: with 3 rows, one
    // placed at (0, 2) leaves (0, 0), and the search passes the taken cells again.
    _lastPlacedPosition = at.y == GridSize().y - 1 ? glm::ivec2(at.x, 0) : at;
    // A block covers the gaps between its cells too: 2 by 1 cells of 100 by 50 with spacing 5 give
    // 205 by 50.
    gridable.SetSize(cellSize * glm::vec2(size) + spacing * glm::vec2(size - glm::ivec2(1)));
    gridable.SetPosition(Cell(at.x, at.y).Position);
    for (int x = at.x; x < at.x + size.x; ++x)
        for (int y = at.y; y < at.y + size.y; ++y)
            _cells[static_cast<size_t>(x)][static_cast<size_t>(y)].SetGridable(&gridable);
}

// Gaps lie only between cells, hence the minus 1: 3 rows of 100 with spacing 10 and 20 for top and
// bottom together give 340. A side that is not fitted gets its present size back.
void CustomCellsUIGrid::FitContainer() {
    glm::vec2 size = parentObject->Rect().Size();
    if (fitHeight) {
        const float m = static_cast<float>(_xSize > 0 ? GridSize().y : _lastPlacedPosition.y);
        size.y = cellSize.y * m + static_cast<float>(top + bottom) + spacing.y * (m - 1);
    }
    if (fitWidth) {
        const auto columns = static_cast<float>(_xSize);
        size.x = cellSize.x * columns + static_cast<float>(left + right) + spacing.x * (columns - 1);
    }
    parentObject->SetSize(0, size.x);
    parentObject->SetSize(1, size.y);
}

// Forgets the occupants but keeps the table at its grown size; the objects and the parent are left
// as they are.
void CustomCellsUIGrid::ClearGrid() {
    for (auto& column : _cells)
        for (auto& cell : column) cell.Gridable = nullptr;
    _xSize = 0;
    _lastPlacedPosition = {0, 0};
}

void CustomElementsSizeUIGrid::Fields(engine::FieldTable<CustomElementsSizeUIGrid>& t) {
    t.Add("parentObject", &CustomElementsSizeUIGrid::parentObject).Required();
    t.Add("spacing", &CustomElementsSizeUIGrid::spacing);
    t.Add("resizeParent", &CustomElementsSizeUIGrid::resizeParent);
    t.Add("leftSpace", &CustomElementsSizeUIGrid::leftSpace);
    t.Add("cellSize", &CustomElementsSizeUIGrid::cellSize);
}

// An object's position is its top left corner, and edges count as inside: one of 50 by 50 at (0,
// 0) contains (50, -50).
const IGridable* CustomElementsSizeUIGrid::ObjectContaining(glm::vec2 point) const {
    for (const auto& placed : _placedObjects) {
        const auto* object = placed.TryGet();
        if (object == nullptr) continue;
        const glm::vec2 at = object->Position();
        const glm::vec2 size = object->Size();
        if (point.x >= at.x && point.x <= at.x + size.x && point.y <= at.y && point.y >= at.y - size.y) return object;
    }
    return nullptr;
}

// Looks for the top left corner of a free place, beginning `occupied` below the top of the column
// at x. With cellSize 100, spacing 5 and an object of 50 by 50 at (0, 0), one of 50 by 40 starts
// from 50, finds (0, -55) free and ends at -95.
glm::vec2 CustomElementsSizeUIGrid::FindPosition(float x, float occupied, glm::vec2 size) const {
    const float height = cellSize;
    // Every step either goes down the column or moves right past at least one object, so the
    // search ends; the guard covers a spacing of 0, where a column's edge counts as inside.
    for (size_t guard = 0; guard <= _placedObjects.size() * 2 + 2; ++guard) {
        float h = occupied;
        while (height >= size.y + h) {
            const float top = h == 0 ? 0 : -(h + spacing.y);
            const auto* topLeft = ObjectContaining({x, top});
            const auto* bottomRight = ObjectContaining({x + size.x, top - size.y});
            if (topLeft == nullptr && bottomRight == nullptr) return {x, top};
            const auto* blocking = topLeft != nullptr ? topLeft : bottomRight;
            h += blocking->Size().y;
        }
        // The column is full: step past the narrowest object that spans x, or, when none does,
        // past the nearest object to the right of x.
        float next = std::numeric_limits<float>::infinity();
        for (const auto& placed : _placedObjects) {
            const auto* object = placed.TryGet();
            if (object == nullptr) continue;
            const float objectLeft = object->Position().x;
            const float objectRight = objectLeft + object->Size().x;
            if (x >= objectLeft && x <= objectRight) next = std::min(next, objectRight);
        }
        if (std::isinf(next))
            for (const auto& placed : _placedObjects)
                if (const auto* object = placed.TryGet(); object != nullptr && object->Position().x > x)
                    next = std::min(next, object->Position().x + object->Size().x);
        // No object spans x or lies to the right of it, so the top of this column is free.
        if (std::isinf(next)) return {x, 0};
        // With no horizontal gap, a hair more keeps the next column off the edge just passed.
        x = next + std::max(spacing.x, 1e-3f);
        occupied = 0;
    }
    return {x, 0};
}

// `size` counts in units of cellSize, so a height of 1 fills the column: with cellSize 200, (1.5,
// 0.5) becomes 300 by 100.
void CustomElementsSizeUIGrid::PlaceObjectToGrid(IGridable& gridable, glm::vec2 size) {
    if (cellSize <= 0) cellSize = parentObject->Rect().Size().y;
    if (cellSize <= 0) throw std::logic_error("Can not initialize grid with 0 cell size");
    if (size.y > 1) {
        engine::Log::Error("Gridable is too big on height");
        size.y = 1;
    }
    const glm::vec2 scaled = size * cellSize;
    glm::vec2 position{0, 0};
    // Destroyed objects go first, so that back() below is a live one; its lower end is where the
    // search begins.
    std::erase_if(_placedObjects, [](const auto& placed) { return !placed; });
    if (!_placedObjects.empty()) {
        const auto& last = *_placedObjects.back();
        const float occupied = std::abs(last.Position().y) + last.Size().y;
        position = FindPosition(last.Position().x, occupied, scaled);
    }
    gridable.SetParent(&parentObject->Owner());
    gridable.SetSize(scaled);
    gridable.SetPosition(position);
    // Added after the search, so the object cannot block its own place.
    _placedObjects.emplace_back(&gridable);
    if (resizeParent) {
        // The last object placed need not reach furthest right, so all are compared: right edges
        // at 155 and 120 with leftSpace 10 give a width of 165.
        float widest = 0;
        for (const auto& placed : _placedObjects)
            if (const auto* object = placed.TryGet())
                widest = std::max(widest, object->Position().x + object->Size().x);
        parentObject->SetSize(0, std::max(widest, 0.0f) + leftSpace);
    }
}

}  // namespace games::layout
