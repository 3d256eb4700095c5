#pragma once
// Grids that lay game objects out in world space. An object takes part through IGridable: its
// size and position in world units (x and y; z is 0) and its parent. A world-space grid is
// gridable itself, so grids nest.
//
// WorldSpaceGrid: columns and rows in a rectangle centred on the grid, filled from a chosen corner
// row by row or column by column; its settings decide how the cell size, the spacing and the
// margins follow from one another. HorizontalSpaceGrid: objects of different widths side by side
// in a row, aligned left, right or centred.

#include "engine/core/object.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class SceneObject;
template <class T>
class FieldTable;
}  // namespace engine

namespace games::layout {

class IGridable : public virtual engine::Object {
public:
    virtual glm::vec2 Size() const = 0;
    virtual void SetSize(glm::vec2 size) = 0;
    virtual glm::vec2 Position() const = 0;
    virtual void SetPosition(glm::vec2 position) = 0;
    virtual void SetParent(engine::SceneObject* parent) = 0;
};

// The first IGridable component of an object, or null.
IGridable* GridableOf(const engine::SceneObject& object);

PELLO_ENUM(StartCorner, int32_t, TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3)
PELLO_ENUM(GridConfiguration, int32_t, ConstantCellSize = 0, SquareScaling = 1, SizeFitting = 2, HorizontalCentre = 3,
           VerticalCentre = 4, GeometricCentre = 5)

class WorldSpaceGrid final : public engine::Component, public IGridable {
public:
    static void Fields(engine::FieldTable<WorldSpaceGrid>& t);

    // Authored.
    StartCorner startCorner = StartCorner::TopLeft;
    bool horizontalPlacing = true;
    bool sizeFitting = false;
    GridConfiguration gridConfiguration = GridConfiguration::ConstantCellSize;
    glm::vec2 gridSize{1, 1};
    glm::vec2 cellSize{1, 1};
    float top = 0, bottom = 0, right = 0, left = 0;
    glm::vec2 spacing{0, 0};

    glm::vec2 CellSize() const noexcept { return cellSize; }
    // The outer size; setting it recalculates and re-places the children.
    glm::vec2 Size() const override { return gridSize; }
    void SetSize(glm::vec2 size) override;
    glm::vec2 Position() const override;
    void SetPosition(glm::vec2 position) override;
    void SetParent(engine::SceneObject* parent) override;

    int HorizontalCellsCount() const noexcept { return _columns; }
    int VerticalCellsCount() const noexcept { return _rows; }
    // Each stores the count and runs InitializeGrid.
    void SetHorizontalCellsCount(int count);
    void SetVerticalCellsCount(int count);

    // A new empty cell array, then sizes and directions.
    void InitializeGrid();
    void CreateGrid();
    void CalculateGrid();
    // Stores the configuration, recalculates and re-places the children.
    void SetGridMode(GridConfiguration configuration);

    // Into the first free cell; a full grid places nothing (and, filled column by column, logs
    // "Can`t place object to grid, because grid is full").
    void PlaceObjectToGrid(IGridable& gridable);
    // Empties every cell; the objects stay where they are, under the grid.
    void ClearGrid();
    void RemoveObjectFromGrid(int x, int y);
    void RemoveObjectFromGrid(const IGridable& gridable);
    bool GetObjectGridPosition(const IGridable& gridable, glm::ivec2& cell) const;
    IGridable* At(int x, int y) const;

    glm::vec2 GetCellStartPos(int x, int y) const;
    glm::vec2 GetCellCentrePos(int x, int y) const;

protected:
    void OnCreated() override;

private:
    void CalculateGridSizes();
    void ChooseDirections();
    void ChangeElementsPlacement();
    void PlaceAt(IGridable& gridable, int x, int y);

    int _columns = 1;
    int _rows = 1;
    glm::vec2 _freeGridSize{0};
    glm::vec2 _startPosition{0};
    glm::vec2 _positionOffset{0};
    int _xDir = 1;
    int _yDir = 1;
    bool _hasCells = false;
    // [column][row]
    std::vector<std::vector<engine::Handle<IGridable>>> _cells;
};

PELLO_ENUM(RowAlignment, int32_t, Left = 0, Right = 1, Centre = 2)

class HorizontalSpaceGrid final : public engine::Component {
public:
    static void Fields(engine::FieldTable<HorizontalSpaceGrid>& t);

    RowAlignment alignment = RowAlignment::Left;
    // The width of the row's space (x); y only outlines it.
    glm::vec2 gridSize{1, 1};
    // Inward shift from the aligned edge.
    float offset = 0;
    float spacing = 0;

    // Appends and re-lays the row.
    void PlaceObjectToGrid(IGridable& gridable);
    void PlaceObjectsToGrid(const std::vector<IGridable*>& gridables);
    // Forgets every element; the objects stay where they are.
    void Clear() { _elementsInGrid.clear(); }
    // Lays the elements out in list order: left and centred rows run rightwards, a right-aligned row
    // leftwards from the right bound. Nothing is clipped to the width.
    void UpdateElementsPositions();
    size_t Count() const noexcept { return _elementsInGrid.size(); }

private:
    std::vector<engine::Handle<IGridable>> _elementsInGrid;
};

}  // namespace games::layout
