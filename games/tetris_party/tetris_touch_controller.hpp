#pragma once
// The block puzzle's tiles under one finger: a finger down on a tile picks it up, a drag moves it
// so that the grabbed point stays under the finger, the lift releases it. Every accepted touch is
// reported as input, which restarts the hints' idle clocks.

#include "games/elements/drag/carry_touch_controller.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/framework/input/touch_listeners.hpp"
#include "games/tetris_party/tile_move_controller.hpp"

#include <functional>
#include <memory>

namespace games::tetris_party {

class TetrisTouchController final : public drag::CarryTouchController {
public:
    // The tile at a world point: the first collider there, in the physics query's order, that
    // belongs to a tile; null when none does.
    using TileAt = std::function<ITileObject*(glm::vec2 point)>;

    TetrisTouchController(engine::Handle<GameHints> hints, std::shared_ptr<IGamePlayInput> input,
                          TileMoveController& moves, TileAt tileAt);
    ~TetrisTouchController() override;

    bool IsLock() const { return InputController->IsLock(); }
    void SetIsLock(bool isLock) { InputController->SetIsLock(isLock); }
    // Locks the input and lets go of the held tile without releasing it: a task that has ended
    // takes no more touches, and its tile never lands in the next task's grid.
    void LockAndDropTile();
    ITileObject* CurrentTile() const noexcept { return _moves.CurrentTile(); }

    engine::Event<ITileObject*> TileSelected;
    engine::Event<> TileMoved;
    engine::Event<> TileReleased;
    engine::Event<> InputAction;

private:
    void OnFingerDown(const GameRaycastHit2D& hit2D) override;
    void OnDrag(const engine::Ray3& ray) override;
    void OnFingerUp() override;

    TileMoveController& _moves;
    TileAt _tileAt;
    // The last touched object that listens to taps.
    engine::Handle<engine::SceneObject> _listenerObject;
    IClickListener* _clickListener = nullptr;
};

}  // namespace games::tetris_party
