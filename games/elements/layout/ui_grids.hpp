#pragma once
// Grids of UI objects inside a container rectangle. Positions are the objects' top-left corners in
// the container's units, from its top-left corner: x grows right, y is 0 at the top and negative
// below (the container is pivoted at its top-left corner). The objects take part through IGridable.
//
// CustomCellsUIGrid: a uniform cell grid where an object spans several cells; it grows by steps
// when full (if allowed) and can fit the container to what it holds. CustomElementsSizeUIGrid:
// objects of different sizes stacked into columns of a fixed height, moving right when a column is
// full.

#include "engine/scene/component.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/elements/layout/grid.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace games::layout {

// Columns and rows, authored as { x: 2, y: 2 }.
struct CellCount {
    int x = 1;
    int y = 1;
    static void Fields(engine::FieldTable<CellCount>& t);
    glm::ivec2 Vector() const noexcept { return {x, y}; }
};

class CustomCellsUIGrid final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CustomCellsUIGrid>& t);

    struct GridCell {
        glm::vec2 Position{0};
        engine::Handle<IGridable> Gridable;
        void SetGridable(IGridable* gridable) { Gridable = gridable; }
    };

    engine::Handle<engine::RectTransform> parentObject;
    int left = 0, right = 0, top = 0, bottom = 0;
    glm::vec2 spacing{0};
    glm::vec2 cellSize{100, 100};
    CellCount startGridSize;
    int gridSizeStep = 5;
    bool increaseHeight = false;
    bool increaseWidth = true;
    bool fitHeight = false;
    bool fitWidth = false;

    // Into the first free place for `size` cells, growing the grid when it may; throws
    // std::logic_error "Grid can not be resized and is already full" when it cannot.
    void PlaceObjectToGrid(IGridable& gridable, glm::ivec2 size);
    // Every cell empty; the objects stay.
    void ClearGrid();
    glm::ivec2 GridSize() const;
    const GridCell& Cell(int x, int y) const;

protected:
    void OnStarted() override;

private:
    void MakeCells(glm::ivec2 size);
    bool FindFree(glm::ivec2 size, glm::ivec2& found) const;
    bool Fits(glm::ivec2 at, glm::ivec2 size) const;
    void Grow();
    void PlaceAt(IGridable& gridable, glm::ivec2 at, glm::ivec2 size);
    void FitContainer();
    void EnsureStarted();

    bool _started = false;
    glm::vec2 _startPosition{0};
    bool _gridCanBeResized = false;
    std::vector<std::vector<GridCell>> _cells;  // [column][row]
    glm::ivec2 _lastPlacedPosition{0};
    int _xSize = 0;
};

class CustomElementsSizeUIGrid final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CustomElementsSizeUIGrid>& t);

    engine::Handle<engine::RectTransform> parentObject;
    glm::vec2 spacing{0};
    bool resizeParent = false;
    float leftSpace = 100;
    // The height of a column, and the unit of the objects' sizes; 0 takes the container's height.
    float cellSize = 0;

    // `size` in units of the cell size; a height above 1 is logged and taken as 1. Throws
    // std::logic_error "Can not initialize grid with 0 cell size" without a usable height.
    void PlaceObjectToGrid(IGridable& gridable, glm::vec2 size);
    void ClearGrid() { _placedObjects.clear(); }
    size_t Count() const noexcept { return _placedObjects.size(); }

private:
    glm::vec2 FindPosition(float x, float occupied, glm::vec2 size) const;
    const IGridable* ObjectContaining(glm::vec2 point) const;

    std::vector<engine::Handle<IGridable>> _placedObjects;
};

}  // namespace games::layout
