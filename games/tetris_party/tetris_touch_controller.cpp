#include "games/tetris_party/tetris_touch_controller.hpp"

#include "engine/scene/scene_object.hpp"
#include "games/framework/drag_touch_controller.hpp"

#include <stdexcept>

namespace games::tetris_party {

TetrisTouchController::TetrisTouchController(engine::Handle<GameHints> hints, std::shared_ptr<IGamePlayInput> input,
                                             TileMoveController& moves, TileAt tileAt)
    : BaseTouchController(std::move(hints), std::move(input)), _moves(moves), _tileAt(std::move(tileAt)) {
    if (!_tileAt) throw std::invalid_argument("The tile touch controller needs a way to find tiles");
}

TetrisTouchController::~TetrisTouchController() { UnsubscribeInputEvents(); }

void TetrisTouchController::SubscribeInputEvents() {
    engine::Handle<TetrisTouchController> self(this);
    _listeners = {
        InputController->FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
            if (auto* c = self.TryGet()) c->OnFingerDown(hit2D);
        }),
        InputController->Drag().Add([self](float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
            if (auto* c = self.TryGet()) c->OnDrag(ray);
        }),
        InputController->FingerUp().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
            if (auto* c = self.TryGet()) c->OnFingerUp();
        }),
    };
}

void TetrisTouchController::UnsubscribeInputEvents() {
    if (_listeners.size() == 3) {
        InputController->FingerDown().Remove(_listeners[0]);
        InputController->Drag().Remove(_listeners[1]);
        InputController->FingerUp().Remove(_listeners[2]);
    }
    _listeners.clear();
}

void TetrisTouchController::LockAndDropTile() {
    SetIsLock(true);
    InputController->ResetTouch();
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
    TileReleased();
    _moves.UnregisterTile();
}

}  // namespace games::tetris_party
