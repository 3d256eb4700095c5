/*
 * Turns the input controller's finger events into calls on the touched object. Finger down either
 * acts on a clickable at once or remembers a click listener, and finger up completes the tap on
 * the remembered one.
 */
#include "games/hidden_objects/hidden_objects_touch_controller.hpp"

#include "engine/scene/scene_object.hpp"

namespace games::hidden_objects {

void HiddenObjectsTouchController::SubscribeInputEvents() {
    // The callbacks hold a handle, so an event arriving after the controller is gone does nothing.
    engine::Handle<HiddenObjectsTouchController> self(this);
    _fingerDown = InputController->FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
        if (auto* controller = self.TryGet()) controller->FingerDownHandler(hit2D);
    });
    _fingerUp = InputController->FingerUp().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
        if (auto* controller = self.TryGet()) controller->FingerUpHandler();
    });
}

void HiddenObjectsTouchController::UnsubscribeInputEvents() {
    if (_fingerDown) InputController->FingerDown().Remove(_fingerDown);
    if (_fingerUp) InputController->FingerUp().Remove(_fingerUp);
    // An id of 0 means not subscribed, so a second call removes nothing.
    _fingerDown = _fingerUp = 0;
}

void HiddenObjectsTouchController::FingerDownHandler(const GameRaycastHit2D& hit2D) {
    Tap.Raise();
    Touched();
    if (!hit2D.HasObject()) {
        MisTapped();
        return;
    }
    auto* object = hit2D.Object.TryGet();
    // An object with both interfaces is treated as a clickable only, and its listener hears
    // nothing.
    if (auto* clickable = object->GetComponent<IClickable>()) {
        _clickable = clickable;
        _clickableObject = object;
        clickable->OnTapDown();
    } else if (auto* listener = object->GetComponent<IClickListener>()) {
        _clickListener = listener;
        _clickListenerObject = object;
        listener->OnFingerDownHandler();
    }
}

void HiddenObjectsTouchController::FingerUpHandler() {
    // The object may be destroyed while the finger is down, so its handle is checked before the
    // raw pointer is used. Where the finger is lifted does not matter.
    if (_clickListener != nullptr && _clickListenerObject.IsAlive()) _clickListener->OnSingleTapHandler();
    _clickListener = nullptr;
    _clickListenerObject = nullptr;
    _clickable = nullptr;
    _clickableObject = nullptr;
}

}  // namespace games::hidden_objects
