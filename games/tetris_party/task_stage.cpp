/*
 * Connects the puzzle's rules to the scene. GenerateTask lays out pooled grid cells and tiles and
 * registers each tile with the controller through a SceneTile; ShowTilesAsync then makes the tiles
 * appear, since they are created at zero scale. Touch events go to the controller, and the view
 * shows or hides the landing mark from its answer. Clear hands cells and tiles back to their pools
 * and has to run before the next task is generated.
 */
#include "games/tetris_party/task_stage.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "games/tetris_party/tetris_party_enums.hpp"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace games::tetris_party {

// Lets the controller reach a tile in the scene without owning it. Once the tile is gone, reads
// give zero or false and writes do nothing, so the rules can still run over its record.
class TaskStage::SceneTile final : public ITileObject {
public:
    explicit SceneTile(AnimalTileBehaviour& tile) : _tile(&tile) {}
    AnimalTileBehaviour* Get() const { return _tile.TryGet(); }

    glm::vec2 Position() const override { return _tile ? _tile->Position() : glm::vec2(0); }
    void SetPosition(glm::vec2 position) override {
        if (_tile) _tile->SetPosition(position);
    }
    glm::vec2 Extent() const override { return _tile ? _tile->Extent() : glm::vec2(0); }
    glm::vec2 AnimationPosition() const override { return _tile ? _tile->AnimationPosition() : glm::vec2(0); }
    void SetSortingOrder(int order) override {
        if (_tile) _tile->SetSortingOrder(order);
    }
    void CachePreMovedPosition() override {
        if (_tile) _tile->CachePreMovedPosition();
    }
    bool IsPositionChanged() const override { return _tile && _tile->IsPositionChanged(); }

private:
    engine::Handle<AnimalTileBehaviour> _tile;
};

// Subscribing comes last, after everything that can throw: a constructor that throws runs no
// destructor, so the handlers would otherwise stay registered for a dead object.
TaskStage::TaskStage(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> host,
                     engine::Handle<TaskView> view, std::shared_ptr<const AnimalTilesDataStorage> art,
                     GridDecorations& decorations, engine::Handle<TetrisTouchController> touches)
    : engine::ScopedObject(std::move(scope)),
      _host(std::move(host)),
      _view(std::move(view)),
      _art(std::move(art)),
      _decorations(decorations),
      _touches(std::move(touches)) {
    if (!_view) throw std::invalid_argument("The block puzzle needs its task area");
    if (!_touches) throw std::invalid_argument("The block puzzle needs its tiles' touches");
    if (!_art) throw std::invalid_argument("The block puzzle needs its tiles' pictures");
    // The controller keeps its own copy of the area, so a later change to the view's area does not
    // reach it.
    _controller = std::make_unique<TaskController>(_view->Area(), &TaskStage::IsFree, _art->Rules(),
                                                   TileColorFactory(_view->TileColors));
    _touches->TileSelected.Add(this, &TaskStage::WatchTile);
    _touches->TileMoved.Add(this, &TaskStage::CheckTilePosition);
    _touches->TileReleased.Add(this, &TaskStage::ReleaseTile);
}

TaskStage::~TaskStage() { Dispose(); }

// Subscriptions are removed by owner, and the touch controller may already be gone by then.
void TaskStage::Dispose() {
    if (auto* touches = _touches.TryGet()) {
        touches->TileSelected.RemoveAll(this);
        touches->TileMoved.RemoveAll(this);
        touches->TileReleased.RemoveAll(this);
    }
}

// The box is shrunk by the inset on every side, so that a neighbour just touching the edge does
// not count, and is held at zero for tiles smaller than that. The tile's own collider is normally
// among the hits, hence fewer than two rather than none.
bool TaskStage::IsFree(glm::vec2 centre, glm::vec2 size) {
    glm::vec2 inner = glm::max(size - glm::vec2(2 * FreeTestInset), glm::vec2(0));
    return engine::PhysicsWorld::Current().OverlapBox(centre, inner).size() < 2;
}

void TaskStage::GenerateTask(const TaskConfig& config) {
    BuildGrid(config);
    GenerateTiles(config);
}

// Forgets the previous cells without returning them; giving them back to the pool is Clear's work.
void TaskStage::BuildGrid(const TaskConfig& config) {
    auto grid = std::make_shared<TetrisGrid>(config.GridSize(), config.CellSize(), config.GridPos() - GridOffset);
    _gridTiles.clear();
    auto& pool = _view->GridTilesPoolFactory();
    for (int x = 0; x < grid->Size().x; ++x)
        for (int y = 0; y < grid->Size().y; ++y) {
            auto& cell = pool.GetFreeObject();
            auto& transform = cell.PoolTransform();
            transform.SetLocalScale({grid->CellSize(), 0});
            transform.SetPosition({grid->GetCellPosition({x, y}), 0});
            // The pool hands out the poolable interface, so the cast is what reaches the scene
            // object to switch it on.
            if (auto* component = dynamic_cast<engine::Component*>(&cell)) component->Owner().SetActive(true);
            _gridTiles.push_back(&cell);
        }
    _controller->SetGrid(grid);
    _decorations.ApplyDecorations(*grid);
}

// Figures, starting places and chosen graphics share one index, and tiles are added to the
// controller in that order. The count check and the choice of pictures come before any tile is
// made, so a failure in either leaves no tiles half set up.
void TaskStage::GenerateTiles(const TaskConfig& config) {
    const auto figures = config.Figures();
    const auto positions = config.FiguresPositions();
    if (positions.size() != figures.size())
        throw std::invalid_argument("A block puzzle task needs a starting place for each of its tiles");
    auto* factory = _view->AnimalTilesFactory.TryGet();
    if (!factory) throw std::invalid_argument("The block puzzle's task area needs its tiles' factory");
    // The task's pictures are chosen first and read side by side on the pack's decoder threads;
    // those of the last task that this one does not show go before any of them is made.
    std::vector<TileGraphics> graphics;
    std::set<std::string> shown;
    for (const auto& figure : figures) {
        graphics.push_back(_controller->ChooseGraphics(figure));
        shown.insert(graphics.back().Sprite);
    }
    _art->ReleasePicturesBut(shown);
    for (const auto& chosen : graphics) _art->Prefetch(chosen.Sprite);
    for (size_t i = 0; i < figures.size(); ++i) {
        auto& tile = factory->GetAnimalTile(figures[i]);
        tile.SetSize(config.CellSize());
        tile.SetPosition(positions[i]);
        // Only the inner picture is shrunk to nothing; it stays unseen until ShowTilesAsync calls
        // Appear.
        tile.AnimationTransform().SetLocalScale(glm::vec3(0));
        tile.SetTile(_art->Picture(graphics[i].Sprite), graphics[i].Color, _view->InactiveAnimalTileOrder);
        _controller->AddTile(std::make_shared<SceneTile>(tile), figures[i]);
    }
}

// The tiles go back first, so that no tile in play still shows a picture when all of them are
// released.
void TaskStage::ReleaseTilePictures() {
    Clear();
    _art->ReleasePicturesBut({});
}

// Tiles appear one by one, with a pause after each, the last included.
engine::Task<> TaskStage::ShowTilesAsync() {
    const size_t count = _controller->AnimalTiles().size();
    // The size is read again on each pass because Clear may empty the list during a pause; the
    // first count keeps the loop from running past the tiles it began with.
    for (size_t i = 0; i < count && i < _controller->AnimalTiles().size(); ++i) {
        if (auto* tile = Behaviour(_controller->AnimalTiles()[i])) {
            // The callback may run after this stage is gone, so it captures its own handle to the
            // host and not the stage.
            engine::Handle<GamePartHost> host = _host;
            tile->Appear([host] {
                if (host) host->PlayEffect(TetrisPartyAudioEnum::Tap_7);
            });
        }
        co_await engine::Delay(TilesInterval);
    }
}

// Tiles vanish one by one, and the particles and the sound come once, with the middle tile. A task
// without tiles gets neither.
engine::Task<> TaskStage::EndTaskAsync() {
    const size_t count = _controller->AnimalTiles().size();
    for (size_t i = 0; i < count && i < _controller->AnimalTiles().size(); ++i) {
        if (auto* tile = Behaviour(_controller->AnimalTiles()[i])) tile->Disappear();
        // With 5 tiles this is index 2, the third; with 4 it is also index 2; a single tile gives
        // index 0.
        if (i == count / 2) {
            if (auto* particles = _view->EndTaskParticles.TryGet()) {
                particles->GetTransform().SetPosition(GetGridCenterPosition());
                particles->Owner().SetActive(true);
                particles->Play();
            }
            _host->PlayEffect(TetrisPartyAudioEnum::Balloon_destroy);
        }
        co_await engine::Delay(TilesInterval);
    }
}

// A grid marks a task in progress. The controller drops its grid at the end, so a second call
// returns at once and gives nothing back twice.
void TaskStage::Clear() {
    if (!_controller->GetGrid()) return;
    // Raising the object's own return event is how it asks its pool to take it back.
    for (auto* cell : _gridTiles) cell->OnReturnToPool()(cell);
    _gridTiles.clear();
    for (auto& tile : _controller->AnimalTiles())
        if (auto* behaviour = Behaviour(tile)) behaviour->OnReturnToPool()(behaviour);
    _decorations.ResetDecorations();
    _view->HidePlacing();
    // Last, because the tile records are what the loop above uses to reach the tiles in the scene.
    _controller->Clear();
}

// Midway between the grid's two corners: (-2, -3) and (2, 1) give (0, -1).
glm::vec3 TaskStage::GetGridCenterPosition() const {
    const auto* grid = _controller->GetGrid();
    if (!grid) return glm::vec3(0);
    return {(grid->StartPosition() + grid->EndPosition()) * 0.5f, 0};
}

glm::vec3 TaskStage::GetSliderPosition() const { return {_controller->GetSliderPosition(), 0}; }

void TaskStage::VisualisePlacing(glm::ivec2 cell, const AnimalTile& tile) {
    if (const auto* grid = _controller->GetGrid(); grid && tile.Object)
        _view->VisualisePlacing(*grid, cell, tile.Object->Extent());
}

// Null when the tile has no object, when the object is not a SceneTile, or when its scene tile is
// gone; callers must check.
AnimalTileBehaviour* TaskStage::Behaviour(const AnimalTile& tile) const {
    auto* scene = dynamic_cast<const SceneTile*>(tile.Object.get());
    return scene ? scene->Get() : nullptr;
}

// Colliders that belong to no tile, or to a tile outside the current task, are passed over, and
// the first match wins. The controller's record owns the result, so it should not be kept beyond
// Clear.
ITileObject* TaskStage::TileAt(glm::vec2 point) const {
    for (auto* collider : engine::PhysicsWorld::Current().OverlapPoint(point)) {
        auto* behaviour = collider->Owner().GetComponentInParent<AnimalTileBehaviour>();
        if (!behaviour) continue;
        for (const auto& tile : _controller->AnimalTiles())
            if (Behaviour(tile) == behaviour) return tile.Object.get();
    }
    return nullptr;
}

// A touch that found no tile neither vibrates nor changes what is held.
void TaskStage::WatchTile(ITileObject* object) {
    if (!object) return;
    _host->Vibrate();
    _controller->WatchTile(*object);
}

// Runs at each move, so the mark disappears as soon as the held tile leaves the grid and does not
// linger on the last cell.
void TaskStage::CheckTilePosition() {
    const auto* held = _controller->HeldTile();
    auto cell = _controller->CheckTilePosition();
    if (held && cell)
        VisualisePlacing(*cell, *held);
    else
        _view->HidePlacing();
}

// The mark is hidden whatever the outcome, as no further move comes to clear it once the tile is
// let go.
void TaskStage::ReleaseTile() {
    _controller->ReleaseTile();
    _view->HidePlacing();
}

}  // namespace games::tetris_party
