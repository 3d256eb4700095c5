#pragma once
// One task of the block puzzle on screen: its grid of empty cells inside the bamboo frame and its
// animal tiles, built from the task's entry of the level file; the tiles popping up one by one at
// the start and vanishing with a burst at the end; and the touches, which the task's rules
// (TaskController) judge. A tile's scene object is reached through its handle, so that a tile gone
// with its scene is passed over.

#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/tetris_party/animal_tiles.hpp"
#include "games/tetris_party/grid_decorations.hpp"
#include "games/tetris_party/level_tasks_data.hpp"
#include "games/tetris_party/task_controller.hpp"
#include "games/tetris_party/task_view.hpp"
#include "games/tetris_party/tetris_touch_controller.hpp"
#include "games/tetris_party/tile_art.hpp"

#include <memory>
#include <vector>

namespace games::tetris_party {

class TaskStage final : public engine::ScopedObject {
public:
    // The grid's corner in the game is the authored one moved by this.
    static constexpr glm::vec2 GridOffset{5.2f, 0.169f};
    // Seconds between two tiles popping up or vanishing.
    static constexpr float TilesInterval = 0.2f;
    // How far in from its edges a tile's box is looked at when the free test asks what lies
    // under it, so that a neighbour it only touches does not count.
    static constexpr float FreeTestInset = 0.02f;

    TaskStage(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> host, engine::Handle<TaskView> view,
              std::shared_ptr<const AnimalTilesDataStorage> art, GridDecorations& decorations,
              engine::Handle<TetrisTouchController> touches);
    ~TaskStage() override;
    TaskStage(const TaskStage&) = delete;
    TaskStage& operator=(const TaskStage&) = delete;

    // The grid's empty cells and its frame, then the tiles at their starting places with their
    // pictures hidden.
    void GenerateTask(const TaskConfig& config);
    void BuildGrid(const TaskConfig& config);
    void GenerateTiles(const TaskConfig& config);
    engine::Task<> ShowTilesAsync();
    engine::Task<> EndTaskAsync();
    // Every cell, tile and frame piece back to its pool; the task's rules forget the grid.
    void Clear();
    // Clears the task and lets its tiles' pictures go: for the party, and between levels.
    void ReleaseTilePictures();
    // The tiles' pictures, for tests.
    const AnimalTilesDataStorage& Art() const { return *_art; }
    // Stops listening to the touches.
    void Dispose();

    TaskController& Controller() noexcept { return *_controller; }
    const TaskController& Controller() const noexcept { return *_controller; }
    TaskView& View() const { return _view.Get(); }
    bool HasView() const { return _view.IsAlive(); }
    glm::vec3 GetGridCenterPosition() const;
    glm::vec3 GetSliderPosition() const;
    // Shows where a tile would land from `cell`.
    void VisualisePlacing(glm::ivec2 cell, const AnimalTile& tile);
    // The scene object of a tile of the task; null once it is gone.
    AnimalTileBehaviour* Behaviour(const AnimalTile& tile) const;
    // The tile of the task under a world point: the first collider there that belongs to one.
    ITileObject* TileAt(glm::vec2 point) const;

private:
    // A tile of the task as its rules see it, through the handle of its scene object.
    class SceneTile;

    void WatchTile(ITileObject* object);
    void CheckTilePosition();
    void ReleaseTile();
    static bool IsFree(glm::vec2 centre, glm::vec2 size);

    engine::Handle<GamePartHost> _host;
    engine::Handle<TaskView> _view;
    std::shared_ptr<const AnimalTilesDataStorage> _art;
    GridDecorations& _decorations;
    engine::Handle<TetrisTouchController> _touches;
    std::unique_ptr<TaskController> _controller;
    std::vector<foundation::IPoolable*> _gridTiles;
};

}  // namespace games::tetris_party
