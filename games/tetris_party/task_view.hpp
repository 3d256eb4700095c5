#pragma once
// The task area of the block puzzle on screen: where loose tiles may rest, the highlight of the
// cells a dragged tile would land on, the pools of grid cells and tiles, the hint hand and the
// burst played when a task's tiles vanish.

#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "foundation/pools/pools.hpp"
#include "games/tetris_party/animal_tiles.hpp"
#include "games/tetris_party/task_controller.hpp"
#include "games/tetris_party/tile_color_factory.hpp"

#include <memory>

namespace games::tetris_party {

class TaskView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TaskView>& t);
    void SetParts(engine::SceneObject& centrePoint, glm::vec2 activeSize, engine::SceneObject& gridTile,
                  int gridTilesCapacity, engine::SceneObject& selector);

    glm::vec2 StartPoint() const;
    glm::vec2 EndPoint() const;
    // The rules' view of the area: its corners and the tiles' drawing orders.
    TaskArea Area() const;
    // The pool of the grid's empty cells, made on the first request.
    foundation::PoolFactory& GridTilesPoolFactory();
    void SetActive(bool active) { Owner().SetActive(active); }
    // Shows the highlight from `cell` of the grid over a tile's world size.
    void VisualisePlacing(const TetrisGrid& grid, glm::ivec2 cell, glm::vec2 size);
    void HidePlacing();

    engine::Handle<engine::SceneObject> Selector;
    int InactiveAnimalTileOrder = 20;
    int ActiveAnimalTileOrder = 40;
    engine::Handle<AnimalTilesFactory> AnimalTilesFactory;
    engine::Handle<engine::SceneObject> HelpHand;
    ColorDataStorage TileColors;
    engine::Handle<engine::ParticleSystem> EndTaskParticles;

private:
    engine::Handle<engine::SceneObject> _centrePoint;
    glm::vec2 _activeSize{10, 6};
    engine::Handle<engine::SceneObject> _gridTile;
    int _gridTilesCapacity = 0;
    std::unique_ptr<foundation::PoolFactory> _gridTilesPoolFactory;
};

}  // namespace games::tetris_party
