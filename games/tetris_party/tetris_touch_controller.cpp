/*
 * Turns finger events into moves of one held tile, which the shared TileMoveController stores, and
 * raises events for the game to follow. While locked, presses and drags are ignored and do not
 * count as input.
 */
#include "games/tetris_party/tetris_touch_controller.hpp"

#include "engine/scene/scene_object.hpp"

#include <stdexcept>

namespace games::tetris_party {

TetrisTouchController::TetrisTouchController(engine::Handle<GameHints> hints, std::shared_ptr<IGamePlayInput> input,
                                             TileMoveController& moves, TileAt tileAt)
    : drag::CarryTouchController(std::move(hints), std::move(input)), _moves(moves), _tileAt(std::move(tileAt)) {
    if (!_tileAt) throw std::invalid_argument("The tile touch controller needs a way to find tiles");
}

// Unsubscribes while this object's members still exist, so no input event can reach a
// half-destroyed handler.
TetrisTouchController::~TetrisTouchController() { UnsubscribeInputEvents(); }

void TetrisTouchController::LockAndDropTile() {
    SetIsLock(true);
    InputController->ResetTouch();
    // TileReleased is not raised, and with no current tile a later lift returns early.
    _moves.UnregisterTile();
}

void TetrisTouchController::OnFingerDown(const GameRaycastHit2D& hit2D) {
    if (IsLock()) return;
    Touched();
    InputAction();
    if (!hit2D.HasObject()) return;
    if (auto* listener = hit2D.Object->GetComponent<IClickListener>()) {
        _listenerObject = hit2D.Object;
        _clickListener = listener;
        listener->OnFingerDownHandler();
    }
    ITileObject* tile = _tileAt(hit2D.Point);
    // A press while another tile is held fails to register, so TileSelected is not raised for it.
    if (!tile || !_moves.RegisterTile(*tile, hit2D.Point)) return;
    TileSelected(tile);
}

void TetrisTouchController::OnDrag(const engine::Ray3& ray) {
    if (!_moves.CurrentTile() || IsLock()) return;
    Touched();
    InputAction();
    glm::vec3 finger = FingerPoint(ray);
    _moves.MoveTile({finger.x, finger.y});
    TileMoved();
}

void TetrisTouchController::OnFingerUp() {
    if (!_moves.CurrentTile()) return;
    // Raised before the tile is dropped, so listeners can still read CurrentTile.
    TileReleased();
    _moves.UnregisterTile();
}

}  // namespace games::tetris_party
