/*
 * Follows one touch at a time, from finger down to finger up, and calls the listeners of the
 * object first hit, wherever the finger moves later. The held touch is the shared state: finger
 * down fills it, drag events update it and finger up empties it. Listeners may reset the touch or
 * switch the input off from within their calls, so the order of storing and calling matters.
 */
#include "games/elements/fun/drag_touch_controller.hpp"

#include "engine/scene/scene_object.hpp"

namespace games::fun {

namespace {

// Listeners are held as component handles and cast back at each use; the result is null when the
// component has gone or none was found.
template <class T>
T* As(const engine::Handle<engine::Component>& component) {
    return dynamic_cast<T*>(component.TryGet());
}

glm::vec3 Flat(glm::vec3 point) { return {point.x, point.y, 0}; }

}  // namespace

void DragTouchController::Construct(std::shared_ptr<IGamePlayInput> gamePlayInput) {
    if (_gamePlayInput) OnDestroyed();
    _gamePlayInput = std::move(gamePlayInput);
    _gamePlayInput->FingerDown().Add(this, &DragTouchController::OnFingerDown);
    _gamePlayInput->Drag().Add(this, &DragTouchController::OnDrag);
    _gamePlayInput->FingerUp().Add(this, &DragTouchController::OnFingerUp);
}

void DragTouchController::OnDestroyed() {
    if (_gamePlayInput) {
        _gamePlayInput->FingerDown().RemoveAll(this);
        _gamePlayInput->Drag().RemoveAll(this);
        _gamePlayInput->FingerUp().RemoveAll(this);
    }
    Component::OnDestroyed();
}

// A finger still down when the input comes back on is ignored until it is lifted and put down
// again, as its touch is no longer held.
void DragTouchController::SetInputEnabled(bool enabled) {
    _inputEnabled = enabled;
    if (!enabled) ResetTouch();
}

void DragTouchController::OnFingerDown(const GameRaycastHit& hit, const GameRaycastHit2D& hit2d,
                                       const engine::Ray3& ray) {
    // A listener from an earlier touch is still held: that touch owns the listeners.
    if (!_inputEnabled || _touch) return;
    HeldTouch touch{.downPoint = Flat(ray.origin), .lastDragPoint = Flat(ray.origin)};
    engine::SceneObject* touched = hit.Object.TryGet();
    if (touched == nullptr) touched = hit2d.Object.TryGet();
    // No touch is stored for a miss, so its later drag and lift events are ignored.
    if (touched == nullptr) {
        MissTapped.Raise();
        return;
    }
    if (auto* click = touched->GetComponent<IClickListener>()) touch.click = dynamic_cast<engine::Component*>(click);
    if (auto* drag = touched->GetComponent<IDragListener>()) touch.drag = dynamic_cast<engine::Component*>(drag);
    // Stored before the listener is called, so that a reset made by the listener holds.
    _touch = touch;
    if (auto* click = As<IClickListener>(_touch->click)) click->OnFingerDownHandler();
}

void DragTouchController::OnDrag(float, const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3& ray) {
    if (!_inputEnabled || !_touch) return;
    glm::vec3 point = Flat(ray.origin);
    auto* drag = As<IDragListener>(_touch->drag);
    if (drag != nullptr && !drag->IsDraggable()) {
        // Dropped for the rest of the touch, even if it becomes draggable again; it gets no end
        // call either.
        _touch->drag = {};
        drag = nullptr;
    }
    if (drag != nullptr) {
        if (!_touch->dragStarted) {
            _touch->dragStarted = true;
            drag->OnStartDragHandler();
        }
        if (auto* still = As<IDragListener>(_touch->drag)) still->OnDragHandler(point - _touch->lastDragPoint);
    }
    // The listener may just have reset the touch. The first move counts from the finger down
    // point: down at x 1, then events at 1.2 and 1.5, give moves of 0.2 and 0.3.
    if (_touch) _touch->lastDragPoint = point;
}

void DragTouchController::OnFingerUp(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3& ray) {
    if (!_inputEnabled || !_touch) return;
    // Copied and cleared before any call, so the listeners run with no touch held and the calls
    // still have their data.
    HeldTouch touch = *_touch;
    _touch.reset();
    // Measures between the end points, not along the path: a finger that wanders off and returns
    // to within 0.05 both taps and ends its drag.
    bool tap = glm::distance(Flat(ray.origin), touch.downPoint) < TapDistance;
    if (tap)
        if (auto* click = As<IClickListener>(touch.click)) click->OnSingleTapHandler();
    if (touch.dragStarted)
        if (auto* drag = As<IDragListener>(touch.drag)) drag->OnEndDragHandler();
    if (auto* click = As<IClickListener>(touch.click)) click->OnFingerUpHandler();
}

}  // namespace games::fun
