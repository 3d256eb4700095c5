/*
 * Places gridable objects in the cells of a rectangle or along a single row by setting their
 * parent and position and, for cells, their size. The cell grid works in stages: the counts make
 * the cell array, the settings are solved into sizes, spacing and margins, and the start corner
 * then gives the point and signs that cell positions are computed from. Those results are stored,
 * so a changed setting takes effect at the next recalculation. The row keeps a plain list and
 * works out its positions afresh from the current widths at each layout.
 */
#include "games/elements/layout/grid.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <algorithm>

namespace games::layout {

IGridable* GridableOf(const engine::SceneObject& object) {
    for (auto* component : object.GetComponents<engine::Component>())
        if (auto* gridable = dynamic_cast<IGridable*>(component)) return gridable;
    return nullptr;
}

void WorldSpaceGrid::Fields(engine::FieldTable<WorldSpaceGrid>& t) {
    // Some keys differ from their members, here and for the two counts, so renaming a member must
    // leave the key as it is.
    t.Add("startConner", &WorldSpaceGrid::startCorner);
    t.Add("horizontalPlacing", &WorldSpaceGrid::horizontalPlacing);
    t.Add("sizeFitting", &WorldSpaceGrid::sizeFitting);
    t.Add("gridConfiguration", &WorldSpaceGrid::gridConfiguration);
    t.Add("gridSize", &WorldSpaceGrid::gridSize);
    t.Add("horizontalCellsCount", &WorldSpaceGrid::_columns);
    t.Add("verticalCellsCount", &WorldSpaceGrid::_rows);
    t.Add("cellSize", &WorldSpaceGrid::cellSize);
    t.Add("top", &WorldSpaceGrid::top);
    t.Add("bottom", &WorldSpaceGrid::bottom);
    t.Add("right", &WorldSpaceGrid::right);
    t.Add("left", &WorldSpaceGrid::left);
    t.Add("spacing", &WorldSpaceGrid::spacing);
}

void WorldSpaceGrid::OnCreated() { InitializeGrid(); }

glm::vec2 WorldSpaceGrid::Position() const { return glm::vec2(GetTransform().Position()); }

void WorldSpaceGrid::SetPosition(glm::vec2 position) { GetTransform().SetPosition({position, 0}); }

void WorldSpaceGrid::SetParent(engine::SceneObject* parent) { Owner().SetParent(parent, true); }

void WorldSpaceGrid::SetSize(glm::vec2 size) {
    gridSize = size;
    CalculateGrid();
    ChangeElementsPlacement();
}

void WorldSpaceGrid::SetHorizontalCellsCount(int count) {
    _columns = count;
    // The new array starts empty, so objects placed earlier no longer hold a cell.
    InitializeGrid();
}

void WorldSpaceGrid::SetVerticalCellsCount(int count) {
    _rows = count;
    InitializeGrid();
}

void WorldSpaceGrid::InitializeGrid() {
    CreateGrid();
    CalculateGrid();
}

void WorldSpaceGrid::CreateGrid() {
    // Counts below 1 give an empty array: nothing can be placed.
    const auto columns = static_cast<size_t>(std::max(_columns, 0));
    const auto rows = static_cast<size_t>(std::max(_rows, 0));
    _cells.assign(columns, std::vector<engine::Handle<IGridable>>(rows));
    _hasCells = true;
}

void WorldSpaceGrid::CalculateGrid() {
    // Sizes come first, because the directions are built from gridSize and the margins, which this
    // step may rewrite.
    CalculateGridSizes();
    ChooseDirections();
}

void WorldSpaceGrid::SetGridMode(GridConfiguration configuration) {
    gridConfiguration = configuration;
    CalculateGrid();
    ChangeElementsPlacement();
}

void WorldSpaceGrid::CalculateGridSizes() {
    const glm::vec2 counts(static_cast<float>(_columns), static_cast<float>(_rows));
    const glm::vec2 margins(left + right, bottom + top);
    // Shares what the cells leave free among the gaps, one fewer than the cells: three cells of 2
    // in a free width of 8 leave 2 for two gaps, so the spacing is 1. A single column or row has
    // no gap, and the guard avoids dividing by zero.
    auto correctSpacing = [&] {
        spacing.x = _columns >= 2 ? (_freeGridSize.x - cellSize.x * counts.x) / (counts.x - 1) : 0;
        spacing.y = _rows >= 2 ? (_freeGridSize.y - cellSize.y * counts.y) / (counts.y - 1) : 0;
    };
    if (sizeFitting) {
        // Here the grid follows its cells: two columns of 3 with spacing 1 and margins of 0.5 on
        // both sides make it 6 + 1 + 1 = 8 wide. The configuration is overwritten, so it stays
        // ConstantCellSize after sizeFitting is turned off.
        gridConfiguration = GridConfiguration::ConstantCellSize;
        gridSize = cellSize * counts + margins + spacing * (counts - glm::vec2(1));
        _freeGridSize = gridSize - margins;
        correctSpacing();
        return;
    }
    _freeGridSize = gridSize - margins;
    // The cell size that fills the free space at the current spacing: a free width of 10 with
    // three columns and spacing 0.5 gives (10 - 1) / 3 = 3.
    const glm::vec2 fitted = (_freeGridSize - spacing * (counts - glm::vec2(1))) / counts;
    const float side = std::min(cellSize.x, cellSize.y);
    switch (gridConfiguration) {
        case GridConfiguration::ConstantCellSize:
            correctSpacing();
            break;
        case GridConfiguration::SizeFitting:
            cellSize = fitted;
            break;
        case GridConfiguration::HorizontalCentre:
            left = right = (gridSize.x - spacing.x * (counts.x - 1) - side * counts.x) / 2;
            break;
        case GridConfiguration::VerticalCentre:
            top = bottom = (gridSize.y - spacing.y * (counts.y - 1) - side * counts.y) / 2;
            break;
        // Cells and spacing stay, and the margins take the rest in equal halves: width 10 with two
        // cells of 3 and spacing 1 leaves 3, so left and right become 1.5.
        case GridConfiguration::GeometricCentre:
            left = right = (gridSize.x - cellSize.x * counts.x - spacing.x * (counts.x - 1)) / 2;
            top = bottom = (gridSize.y - cellSize.y * counts.y - spacing.y * (counts.y - 1)) / 2;
            break;
        case GridConfiguration::SquareScaling:
        default:
            // The smaller side is used so that square cells fit on both axes: 3 x 2 becomes 2 x 2.
            cellSize = glm::vec2(std::min(fitted.x, fitted.y));
            break;
    }
}

// Takes the outer corner as the start, an offset that leads inwards by the margins, and signs that
// point away from the corner. A 4 x 2 grid centred on (0, 0) with TopLeft starts at (-2, 1), with
// columns running right and rows running down.
void WorldSpaceGrid::ChooseDirections() {
    const glm::vec2 p = Position();
    const glm::vec2 h = gridSize / 2.0f;
    switch (startCorner) {
        case StartCorner::TopLeft:
            _startPosition = {p.x - h.x, p.y + h.y};
            _positionOffset = {left, -top};
            _xDir = 1, _yDir = -1;
            break;
        case StartCorner::TopRight:
            _startPosition = {p.x + h.x, p.y + h.y};
            _positionOffset = {-right, -top};
            _xDir = -1, _yDir = -1;
            break;
        case StartCorner::BottomRight:
            _startPosition = {p.x + h.x, p.y - h.y};
            _positionOffset = {-right, bottom};
            _xDir = -1, _yDir = 1;
            break;
        case StartCorner::BottomLeft:
        default:
            _startPosition = {p.x - h.x, p.y - h.y};
            _positionOffset = {left, bottom};
            _xDir = 1, _yDir = 1;
            break;
    }
}

// Gives the cell's corner nearest the start corner, not its lower-left one. With the start at (-2,
// 1), cells of 1 and no spacing or margins, cell (1, 1) under TopLeft starts at (-1, 0) and has
// its centre at (-0.5, -0.5).
glm::vec2 WorldSpaceGrid::GetCellStartPos(int x, int y) const {
    const glm::vec2 direction(static_cast<float>(_xDir), static_cast<float>(_yDir));
    return _startPosition + (cellSize + spacing) * glm::vec2(x, y) * direction + _positionOffset;
}

glm::vec2 WorldSpaceGrid::GetCellCentrePos(int x, int y) const {
    const glm::vec2 direction(static_cast<float>(_xDir), static_cast<float>(_yDir));
    return GetCellStartPos(x, y) + cellSize / 2.0f * direction;
}

IGridable* WorldSpaceGrid::At(int x, int y) const {
    // The first column's length stands for all of them, since CreateGrid makes them equal. Null
    // therefore means a cell that is outside the array or holds no live object.
    if (x < 0 || y < 0 || static_cast<size_t>(x) >= _cells.size() || _cells.empty() ||
        static_cast<size_t>(y) >= _cells[0].size())
        return nullptr;
    return _cells[static_cast<size_t>(x)][static_cast<size_t>(y)].TryGet();
}

// Indexes without a bounds check, so the caller must pass a cell inside the array.
void WorldSpaceGrid::PlaceAt(IGridable& gridable, int x, int y) {
    gridable.SetParent(&Owner());
    _cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = &gridable;
    // The position goes before the size: a nested WorldSpaceGrid recalculates its cells in SetSize
    // and reads its own position there.
    gridable.SetPosition(GetCellCentrePos(x, y));
    gridable.SetSize(cellSize);
}

void WorldSpaceGrid::PlaceObjectToGrid(IGridable& gridable) {
    const int columns = static_cast<int>(_cells.size());
    const int rows = columns > 0 ? static_cast<int>(_cells[0].size()) : 0;
    // The inner loop sets the filling order: with three columns the fourth object lands in (0, 1)
    // here, while column by column it would go on down the first column if that has four rows.
    if (horizontalPlacing) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                if (At(x, y) == nullptr) return PlaceAt(gridable, x, y);
        return;
    }
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if (At(x, y) == nullptr) return PlaceAt(gridable, x, y);
    foundation::DevLog::LogError(std::string_view("Can`t place object to grid, because grid is full"));
}

void WorldSpaceGrid::ClearGrid() {
    for (auto& column : _cells)
        for (auto& cell : column) cell = nullptr;
}

void WorldSpaceGrid::RemoveObjectFromGrid(int x, int y) {
    // Cells outside the array are ignored through At. Just the cell is freed; the object keeps its
    // parent and place.
    if (At(x, y) != nullptr) _cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = nullptr;
}

void WorldSpaceGrid::RemoveObjectFromGrid(const IGridable& gridable) {
    glm::ivec2 cell;
    if (GetObjectGridPosition(gridable, cell)) RemoveObjectFromGrid(cell.x, cell.y);
}

bool WorldSpaceGrid::GetObjectGridPosition(const IGridable& gridable, glm::ivec2& cell) const {
    for (size_t x = 0; x < _cells.size(); ++x)
        for (size_t y = 0; y < _cells[x].size(); ++y)
            if (_cells[x][y].TryGet() == &gridable) {
                cell = {static_cast<int>(x), static_cast<int>(y)};
                return true;
            }
    // A miss also yields (0, 0), which is a real cell, so callers must go by the return value.
    cell = {0, 0};
    return false;
}

void WorldSpaceGrid::ChangeElementsPlacement() {
    if (!_hasCells) CreateGrid();
    // The children are gathered before any is placed, because placing sets parents and could
    // disturb the list being walked.
    std::vector<IGridable*> children;
    for (const auto& child : Owner().Children())
        if (auto* gridable = GridableOf(*child)) children.push_back(gridable);
    // Clamped before the cast, as a negative count would become a huge unsigned capacity.
    const size_t capacity = static_cast<size_t>(std::max(_columns, 0)) * static_cast<size_t>(std::max(_rows, 0));
    for (size_t i = 0; i < children.size(); ++i) {
        if (i >= capacity) {
            foundation::DevLog::LogError(foundation::LogTags::Game(), "There are too much objects in the grid");
            return;
        }
        PlaceObjectToGrid(*children[i]);
    }
}

void HorizontalSpaceGrid::Fields(engine::FieldTable<HorizontalSpaceGrid>& t) {
    t.Add("alignment", &HorizontalSpaceGrid::alignment);
    t.Add("gridSize", &HorizontalSpaceGrid::gridSize);
    t.Add("offset", &HorizontalSpaceGrid::offset);
    t.Add("spacing", &HorizontalSpaceGrid::spacing);
}

void HorizontalSpaceGrid::PlaceObjectToGrid(IGridable& gridable) {
    _elementsInGrid.emplace_back(&gridable);
    UpdateElementsPositions();
}

void HorizontalSpaceGrid::PlaceObjectsToGrid(const std::vector<IGridable*>& gridables) {
    // Null entries are skipped, and the row is laid out once for the whole batch.
    for (auto* gridable : gridables)
        if (gridable != nullptr) _elementsInGrid.emplace_back(gridable);
    UpdateElementsPositions();
}

void HorizontalSpaceGrid::UpdateElementsPositions() {
    // Dead handles must go first, since the code below dereferences each element.
    std::erase_if(_elementsInGrid, [](const auto& element) { return !element; });
    const glm::vec2 p(GetTransform().Position());
    float cursor = 0;
    float direction = 1;
    switch (alignment) {
        case RowAlignment::Left:
            cursor = p.x - gridSize.x / 2 + offset;
            break;
        case RowAlignment::Centre: {
            // Widths 2 and 4 with spacing 1 total 7, so the row starts 3.5 left of the centre,
            // plus the offset. The empty check keeps size() - 1 from wrapping around.
            float total = 0;
            for (const auto& element : _elementsInGrid) total += element->Size().x;
            if (!_elementsInGrid.empty()) total += spacing * static_cast<float>(_elementsInGrid.size() - 1);
            cursor = p.x - total / 2 + offset;
            break;
        }
        case RowAlignment::Right:
            cursor = p.x + gridSize.x / 2 - offset;
            direction = -1;
            break;
    }
    // The cursor is the near edge of the next element, so half a width leads to its centre: from 0
    // rightwards, widths 2 and 4 with spacing 1 are centred at 1 and 5.
    for (const auto& element : _elementsInGrid) {
        const float width = element->Size().x;
        element->SetPosition({cursor + width / 2 * direction, p.y});
        element->SetParent(&Owner());
        cursor += (spacing + width) * direction;
    }
}

}  // namespace games::layout
