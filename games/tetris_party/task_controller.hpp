#pragma once
// One task of the block puzzle: its grid and its tiles, where a released tile goes (into the grid,
// to another place in it, out of it, down where it was dropped, or back), the events each outcome
// raises, and each tile's picture and colour, none used twice in a task. The tiles' scene objects
// are reached through ITileObject, so that the rules need no scene.

#include "engine/core/event.hpp"
#include "games/tetris_party/tetris_grid.hpp"
#include "games/tetris_party/tile_color_factory.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace games::tetris_party {

// What the rules read and move of a tile on screen: its bottom-left corner and its extent in world
// units, the centre of its picture, its drawing order, and whether it moved since it was picked up.
class ITileObject {
public:
    virtual ~ITileObject() = default;
    virtual glm::vec2 Position() const = 0;
    virtual void SetPosition(glm::vec2 position) = 0;
    virtual glm::vec2 Extent() const = 0;
    virtual glm::vec2 AnimationPosition() const = 0;
    virtual void SetSortingOrder(int order) = 0;
    // Notes where it is as it is picked up, for IsPositionChanged.
    virtual void CachePreMovedPosition() = 0;
    virtual bool IsPositionChanged() const = 0;
};

struct AnimalTile {
    static constexpr glm::ivec2 NotInGrid{-1, -1};
    std::shared_ptr<ITileObject> Object;
    glm::vec2 WorldPosition{0};           // where it rests outside the grid
    glm::vec2 WorldPositionForHelper{0};  // its picture's centre when it was made
    glm::ivec2 InGridPosition = NotInGrid;
    glm::ivec2 GridSize{1};
    bool InGrid() const noexcept { return InGridPosition.x >= 0; }
};

struct SizableSprite {
    std::string Sprite;
    std::vector<glm::ivec2> AvailableSizes;
};

struct AnimalSprite {
    std::vector<SizableSprite> SizableSprites;
    int32_t FlaggedColor = static_cast<int32_t>(FlaggedColor::EveryColor);
};

struct TileGraphics {
    std::string Sprite;
    glm::vec4 Color{1};
};

struct TaskArea {
    // Where loose tiles may rest, corners included.
    glm::vec2 StartPoint{0};
    glm::vec2 EndPoint{0};
    int InactiveAnimalTileOrder = 20;
    int ActiveAnimalTileOrder = 40;
};

class TaskController final {
public:
    // `isFree` tells whether a box (centre, size) overlaps no collider but the tile's own.
    using FreeTest = std::function<bool(glm::vec2 centre, glm::vec2 size)>;
    static constexpr float SliderAboveGrid = 1.0f;
    TaskController(TaskArea area, FreeTest isFree, std::vector<AnimalSprite> sprites, TileColorFactory colors);

    void SetGrid(std::shared_ptr<TetrisGrid> grid) { _grid = std::move(grid); }
    TetrisGrid* GetGrid() const { return _grid.get(); }
    // Where a loose tile may lie: one let go beyond it goes back.
    const TaskArea& Area() const noexcept { return _area; }
    // A tile of the task in figure order, resting at its start.
    AnimalTile& AddTile(std::shared_ptr<ITileObject> object, glm::ivec2 size);
    // A picture that serves the size and a colour its animal allows, neither used in this task yet.
    // Throws std::invalid_argument "No matching sprite for size (x, y)" when none is left.
    TileGraphics ChooseGraphics(glm::ivec2 size);
    // Forgets the grid, the tiles and the pictures and colours used.
    void Clear();
    // A new task may use every picture and colour again.
    void Reset();

    std::vector<AnimalTile>& AnimalTiles() noexcept { return _animalTiles; }
    const std::vector<AnimalTile>& AnimalTiles() const noexcept { return _animalTiles; }
    AnimalTile* LastPlacedTile() const { return _placedTilesOrder.empty() ? nullptr : _placedTilesOrder.back(); }
    bool AllTilesPlaced() const;
    // All tiles in the grid, or the loose tiles, in order, can still fill the free cells.
    bool IsTaskCanBeFinished() const;

    // A hinted move that belongs to a whole solution of the board as it is: a loose tile, chosen at
    // random, and its cell; none when every tile is placed or the loose tiles cannot fill the grid.
    std::optional<std::pair<AnimalTile*, glm::ivec2>> TryFindPosForFigure();
    // Where the star bar goes: centred over the grid, a unit above its top edge.
    glm::vec2 GetSliderPosition() const;

    // Dragging: the tile picked up, each move (the landing cells, when on the grid), the release.
    void WatchTile(const ITileObject& object);
    std::optional<glm::ivec2> CheckTilePosition() const;
    void ReleaseTile();
    // Lets go of the tile held, where it is, with no decision: a task that ended takes none.
    void DropHeldTile() { _currentlyUsedTile = nullptr; }
    const AnimalTile* HeldTile() const noexcept { return _currentlyUsedTile; }
    // The release decision for a tile (the tutorial puts its tile down through it too).
    void PlaceTile(AnimalTile& tile);
    // Raises TaskCompleted, with the pictures and colours free again, once every tile is placed.
    void CompleteIfAllPlaced();

    engine::Event<> TaskCompleted;
    engine::Event<glm::vec2, bool> TilePlaced;
    engine::Event<glm::vec2> TileRemoved;
    engine::Event<> TileReturned;
    engine::Event<> TileStoppedDragging;

private:
    std::optional<glm::ivec2> Probe(const AnimalTile& tile) const;
    bool IsTileInsideTaskView(glm::vec2 position, glm::vec2 extent) const;
    void PlaceInGrid(AnimalTile& tile, glm::ivec2 cell);
    void RemoveFromGrid(AnimalTile& tile);
    std::vector<glm::ivec2> LooseSizes() const;

    TaskArea _area;
    FreeTest _isFree;
    std::vector<AnimalSprite> _animalSprites;
    TileColorFactory _colors;
    std::set<int32_t> _usedColors;
    std::set<std::string> _usedSprites;
    std::vector<AnimalTile*> _placedTilesOrder;
    std::shared_ptr<TetrisGrid> _grid;
    AnimalTile* _currentlyUsedTile = nullptr;
    std::vector<AnimalTile> _animalTiles;
};

}  // namespace games::tetris_party
