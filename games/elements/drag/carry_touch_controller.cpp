/*
 * Forwards three input events to the virtual hooks, handing each hook only the argument it uses,
 * and keeps the listener ids for unsubscribing.
 */
#include "games/elements/drag/carry_touch_controller.hpp"

namespace games::drag {

void CarryTouchController::SubscribeInputEvents() {
    // The listeners capture a handle, not the bare pointer, so an event that comes after the
    // controller is destroyed does nothing.
    engine::Handle<CarryTouchController> self(this);
    _fingerDown = InputController->FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
        if (auto* controller = self.TryGet()) controller->OnFingerDown(hit2D);
    });
    _drag = InputController->Drag().Add([self](float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
        if (auto* controller = self.TryGet()) controller->OnDrag(ray);
    });
    _fingerUp = InputController->FingerUp().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
        if (auto* controller = self.TryGet()) controller->OnFingerUp();
    });
}

void CarryTouchController::UnsubscribeInputEvents() {
    if (_fingerDown) InputController->FingerDown().Remove(_fingerDown);
    if (_drag) InputController->Drag().Remove(_drag);
    if (_fingerUp) InputController->FingerUp().Remove(_fingerUp);
    // Zero stands for not subscribed, so a repeated call removes nothing.
    _fingerDown = _drag = _fingerUp = 0;
}

}  // namespace games::drag
