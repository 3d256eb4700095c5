/*
 * Keeps the state of one puzzle task and decides where a released tile ends up. WatchTile picks
 * the held tile, CheckTilePosition reports the cell under it, and ReleaseTile passes it to
 * PlaceTile and then checks for completion. A tile's InGridPosition and the grid's occupied cells
 * describe the same board, so they change together in PlaceInGrid and RemoveFromGrid. The held
 * tile and the placed order are pointers into the tile list, which therefore must not reallocate.
 */
#include "games/tetris_party/task_controller.hpp"

#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::tetris_party {

namespace {

bool IfPointInsideRectangle(glm::vec2 point, glm::vec2 start, glm::vec2 end) {
    return point.x >= start.x && point.x <= end.x && point.y >= start.y && point.y <= end.y;
}

}  // namespace

TaskController::TaskController(TaskArea area, FreeTest isFree, std::vector<AnimalSprite> sprites,
                               TileColorFactory colors)
    : _area(area), _isFree(std::move(isFree)), _animalSprites(std::move(sprites)), _colors(std::move(colors)) {
    // Room for every tile of a task up front: the placed order keeps pointers to them.
    _animalTiles.reserve(64);
}

// The returned reference stays good until Clear. Clearing the list keeps its capacity, so the room
// reserved in the constructor serves later tasks too.
AnimalTile& TaskController::AddTile(std::shared_ptr<ITileObject> object, glm::ivec2 size) {
    // Checked before adding, because growth would move the tiles and leave the placed order and
    // the held tile pointing at freed memory.
    if (_animalTiles.size() == _animalTiles.capacity())
        throw std::length_error("A block puzzle task holds at most 64 tiles");
    AnimalTile tile;
    tile.WorldPosition = object->Position();
    tile.WorldPositionForHelper = object->AnimationPosition();
    tile.GridSize = size;
    tile.Object = std::move(object);
    return _animalTiles.emplace_back(std::move(tile));
}

// Each unused picture that lists the size is one candidate, so an animal with three of them is in
// the draw three times. Pictures are marked used by name: a name shared by two animals is spent
// for both.
TileGraphics TaskController::ChooseGraphics(glm::ivec2 size) {
    struct Candidate {
        const SizableSprite* sprite;
        const AnimalSprite* animal;
    };
    std::vector<Candidate> candidates;
    for (const auto& animal : _animalSprites)
        for (const auto& sprite : animal.SizableSprites)
            if (std::find(sprite.AvailableSizes.begin(), sprite.AvailableSizes.end(), size) !=
                    sprite.AvailableSizes.end() &&
                !_usedSprites.contains(sprite.Sprite))
                candidates.push_back({&sprite, &animal});
    if (candidates.empty())
        throw std::invalid_argument(fmt::format("No matching sprite for size ({}, {})", size.x, size.y));
    const auto& chosen =
        candidates[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(candidates.size())))];
    glm::vec4 colour = _colors.GetColor(chosen.animal->FlaggedColor, _usedColors);
    _usedSprites.insert(chosen.sprite->Sprite);
    return {chosen.sprite->Sprite, colour};
}

// The placed order and the held tile point into the tile list, so they are emptied along with it.
void TaskController::Clear() {
    _animalTiles.clear();
    _placedTilesOrder.clear();
    _currentlyUsedTile = nullptr;
    _grid.reset();
}

void TaskController::Reset() {
    _usedColors.clear();
    _usedSprites.clear();
}

// Also true when there are no tiles, which CompleteIfAllPlaced has to rule out for itself.
bool TaskController::AllTilesPlaced() const {
    return std::all_of(_animalTiles.begin(), _animalTiles.end(), [](const AnimalTile& t) { return t.InGrid(); });
}

// Sizes come in tile order; TryFindPosForFigure relies on this to match positions to its own list
// of loose tiles.
std::vector<glm::ivec2> TaskController::LooseSizes() const {
    std::vector<glm::ivec2> sizes;
    for (const auto& tile : _animalTiles)
        if (!tile.InGrid()) sizes.push_back(tile.GridSize);
    return sizes;
}

// With loose tiles and no grid the answer is false.
bool TaskController::IsTaskCanBeFinished() const {
    if (AllTilesPlaced()) return true;
    return _grid && _grid->CanBeFilled(LooseSizes());
}

// The grid solves for all loose tiles at once, and one pair of that solution is returned. Both
// lists skip placed tiles in the same order, so one index serves both: with tiles 0 and 2 loose,
// index 1 means tile 2 and the second position.
std::optional<std::pair<AnimalTile*, glm::ivec2>> TaskController::TryFindPosForFigure() {
    if (!_grid) return std::nullopt;
    std::vector<AnimalTile*> loose;
    for (auto& tile : _animalTiles)
        if (!tile.InGrid()) loose.push_back(&tile);
    if (loose.empty()) return std::nullopt;
    auto positions = _grid->TryFindPositionsForFigures(LooseSizes());
    if (!positions) return std::nullopt;
    auto index = static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(loose.size())));
    return std::make_pair(loose[index], (*positions)[index]);
}

// A grid 4 wide and 5 high from corner (-2, -1) gives (0, 5): half the width across, then the
// height and one unit more.
glm::vec2 TaskController::GetSliderPosition() const {
    if (!_grid) return glm::vec2(0);
    glm::vec2 corner = _grid->StartPosition();
    return {corner.x + _grid->GetGridSize().x * 0.5f, corner.y + _grid->GetGridSize().y + SliderAboveGrid};
}

// An object that belongs to no tile of this task leaves nothing held, so the later release does
// nothing.
void TaskController::WatchTile(const ITileObject& object) {
    auto found = std::find_if(_animalTiles.begin(), _animalTiles.end(),
                              [&](const AnimalTile& t) { return t.Object.get() == &object; });
    _currentlyUsedTile = found == _animalTiles.end() ? nullptr : &*found;
    if (_currentlyUsedTile) _currentlyUsedTile->Object->SetSortingOrder(_area.ActiveAnimalTileOrder);
}

std::optional<glm::ivec2> TaskController::Probe(const AnimalTile& tile) const {
    if (!_grid || !tile.Object) return std::nullopt;
    return _grid->TryGetInGridPosition(tile.Object->Position(), tile.Object->Extent(), tile.GridSize);
}

std::optional<glm::ivec2> TaskController::CheckTilePosition() const {
    return _currentlyUsedTile ? Probe(*_currentlyUsedTile) : std::nullopt;
}

void TaskController::ReleaseTile() {
    if (!_currentlyUsedTile) return;
    AnimalTile& tile = *_currentlyUsedTile;
    // Let go before the decision, so that handlers of the events raised below find no tile held.
    _currentlyUsedTile = nullptr;
    PlaceTile(tile);
    CompleteIfAllPlaced();
}

// PlaceTile does not call this, so whoever places a tile directly must call it to end the task.
void TaskController::CompleteIfAllPlaced() {
    if (_animalTiles.empty() || !AllTilesPlaced()) return;
    // Freed before the event, so that a handler which sets up the next task can choose from every
    // picture and colour.
    Reset();
    TaskCompleted.Raise();
}

bool TaskController::IsTileInsideTaskView(glm::vec2 position, glm::vec2 extent) const {
    return IfPointInsideRectangle(position, _area.StartPoint, _area.EndPoint) &&
           IfPointInsideRectangle(position + extent, _area.StartPoint, _area.EndPoint);
}

// A loose tile tries the grid first, then goes back if it lies outside the area, rests where it is
// if the spot is free, and otherwise goes back with TileReturned. A tile already in the grid tries
// another cell, then a free spot outside, and otherwise snaps back to its cell.
void TaskController::PlaceTile(AnimalTile& tile) {
    if (!tile.Object || !_grid) return;
    auto& object = *tile.Object;
    object.SetSortingOrder(_area.InactiveAnimalTileOrder);
    glm::vec2 position = object.Position();
    glm::vec2 extent = object.Extent();
    // Position is the bottom-left corner while the test wants the centre: a tile at (1, 2) with
    // extent (2, 1) is tested around (2, 2.5). Without a test no spot counts as free.
    bool free = _isFree && _isFree(position + extent * 0.5f, extent);
    bool inside = IsTileInsideTaskView(position, extent);
    auto cell = Probe(tile);
    if (!tile.InGrid()) {
        if (cell && _grid->CanBePlaced(tile.GridSize, *cell)) {
            PlaceInGrid(tile, *cell);
        } else if (!inside) {
            object.SetPosition(tile.WorldPosition);
            TileStoppedDragging.Raise();
        } else if (free) {
            tile.WorldPosition = position;
            // A tile picked up and put down without moving raises nothing.
            if (object.IsPositionChanged()) TileStoppedDragging.Raise();
        } else {
            object.SetPosition(tile.WorldPosition);
            TileReturned.Raise();
            TileStoppedDragging.Raise();
        }
        return;
    }
    // A move within the grid is a removal and a new placement, so TileRemoved comes before
    // TilePlaced and the tile becomes the last one placed.
    if (cell && *cell != tile.InGridPosition &&
        _grid->TryMoveFigureInsideGrid(tile.InGridPosition, *cell, tile.GridSize)) {
        RemoveFromGrid(tile);
        PlaceInGrid(tile, *cell);
    } else if (free && inside) {
        RemoveFromGrid(tile);
        tile.WorldPosition = position;
    } else {
        object.SetPosition(_grid->GetCellPosition(tile.InGridPosition));
    }
}

// The caller must have checked that the figure fits at the cell.
void TaskController::PlaceInGrid(AnimalTile& tile, glm::ivec2 cell) {
    _placedTilesOrder.push_back(&tile);
    tile.InGridPosition = cell;
    _grid->PlaceFigure(tile.GridSize, cell);
    tile.Object->SetPosition(_grid->GetCellPosition(cell));
    // Asked only after the tile has its cell and the grid is filled there; earlier, the tile would
    // still count among the loose ones.
    bool correct = IsTaskCanBeFinished();
    TilePlaced.Raise(tile.Object->AnimationPosition(), correct);
}

void TaskController::RemoveFromGrid(AnimalTile& tile) {
    std::erase(_placedTilesOrder, &tile);
    // The grid needs the old cell, so it is freed before the tile's position is overwritten.
    _grid->RemoveFigure(tile.GridSize, tile.InGridPosition);
    tile.InGridPosition = AnimalTile::NotInGrid;
    TileRemoved.Raise(tile.WorldPosition);
}

}  // namespace games::tetris_party
