/*
 * Works out the task area's corners from its centre object and size, keeps the pool of grid cells,
 * and moves the landing highlight. The parts come either from scene data through the field table
 * or from SetParts, and must be in place before the pool is asked for. The area's centre and the
 * highlight are reached through handles that are checked at each use, so losing either one is
 * tolerated, whereas a lost cell template is an error.
 */
#include "games/tetris_party/task_view.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"

#include <stdexcept>

namespace games::tetris_party {

void TaskView::Fields(engine::FieldTable<TaskView>& t) {
    t.Add("centrePoint", &TaskView::_centrePoint).Required();
    t.Add("activeSize", &TaskView::_activeSize).Required();
    t.Add("gridTile", &TaskView::_gridTile).Required();
    t.Add("gridTilesCapacity", &TaskView::_gridTilesCapacity);
    t.Add("selector", &TaskView::Selector).Required();
    t.Add("inactiveAnimalTileOrder", &TaskView::InactiveAnimalTileOrder);
    t.Add("activeAnimalTileOrder", &TaskView::ActiveAnimalTileOrder);
    t.Add("animalTilesFactory", &TaskView::AnimalTilesFactory).Required();
    t.Add("helpHand", &TaskView::HelpHand).Required();
    t.Add("tileColors", &TaskView::TileColors).Required();
    t.Add("endTaskParticles", &TaskView::EndTaskParticles);
}

void TaskView::SetParts(engine::SceneObject& centrePoint, glm::vec2 activeSize, engine::SceneObject& gridTile,
                        int gridTilesCapacity, engine::SceneObject& selector) {
    _centrePoint = engine::Handle<engine::SceneObject>(&centrePoint);
    _activeSize = activeSize;
    _gridTile = engine::Handle<engine::SceneObject>(&gridTile);
    _gridTilesCapacity = gridTilesCapacity;
    Selector = engine::Handle<engine::SceneObject>(&selector);
}

// Falls back to the view's own position when the centre object is gone. With the centre at (0, 0)
// and a size of 10 x 6 the start is (-5, -3), and EndPoint, built on it, is (5, 3).
glm::vec2 TaskView::StartPoint() const {
    auto* centre = _centrePoint.TryGet();
    glm::vec3 c = centre ? centre->GetTransform().Position() : GetTransform().Position();
    return glm::vec2(c.x, c.y) - _activeSize * 0.5f;
}

glm::vec2 TaskView::EndPoint() const { return StartPoint() + _activeSize; }

TaskArea TaskView::Area() const { return {StartPoint(), EndPoint(), InactiveAnimalTileOrder, ActiveAnimalTileOrder}; }

// The template and capacity are read only when the pool is built; a later SetParts leaves an
// existing pool as it is.
foundation::PoolFactory& TaskView::GridTilesPoolFactory() {
    if (!_gridTilesPoolFactory) {
        auto* tile = _gridTile.TryGet();
        if (!tile) throw std::invalid_argument("The task area needs its grid cell template");
        _gridTilesPoolFactory = std::make_unique<foundation::PoolFactory>(*tile, _gridTilesCapacity, Owner());
    }
    return *_gridTilesPoolFactory;
}

void TaskView::VisualisePlacing(const TetrisGrid& grid, glm::ivec2 cell, glm::vec2 size) {
    auto* selector = Selector.TryGet();
    if (!selector) return;
    selector->GetTransform().SetPosition({grid.GetCellPosition(cell), 0});
    selector->GetTransform().SetLocalScale({size.x, size.y, 0});
    selector->SetActive(true);
}

void TaskView::HidePlacing() {
    if (auto* selector = Selector.TryGet()) selector->SetActive(false);
}

}  // namespace games::tetris_party
