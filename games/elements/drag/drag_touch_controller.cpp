/*
 * Binds a press to one scene object and passes the rest of the gesture to that object's click and
 * drag listeners until the finger lifts. The listeners are looked up once, at the press, and kept
 * as raw pointers that are valid only while the object lives; the handlers therefore read them
 * through the two accessors, which give null once it is gone.
 */
#include "games/elements/drag/drag_touch_controller.hpp"

#include "engine/scene/scene_object.hpp"

#include <glm/geometric.hpp>

namespace games::drag {

void DragTouchController::SubscribeInputEvents() {
    engine::Handle<DragTouchController> self(this);
    _listeners = {
        InputController->FingerDown().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
            if (auto* c = self.TryGet()) c->OnFingerDown(hit, hit2D, ray);
        }),
        InputController->FingerUp().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
            if (auto* c = self.TryGet()) c->OnFingerUp(ray);
        }),
        InputController->Drag().Add([self](float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
            if (auto* c = self.TryGet()) c->OnDrag(ray);
        }),
    };
}

void DragTouchController::UnsubscribeInputEvents() {
    // The ids are matched by position to the order in which SubscribeInputEvents added them.
    if (_listeners.size() == 3) {
        InputController->FingerDown().Remove(_listeners[0]);
        InputController->FingerUp().Remove(_listeners[1]);
        InputController->Drag().Remove(_listeners[2]);
    }
    _listeners.clear();
}

// Lets go silently: the listeners get no end of drag and no finger up.
void DragTouchController::Reset() {
    _isDrag = false;
    _clickListener = nullptr;
    _dragListener = nullptr;
    _listenerObject = {};
}

void DragTouchController::OnFingerDown(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D,
                                       const engine::Ray3& ray) {
    // A second press is ignored while a live object is held. An object with neither listener does
    // not block the next press.
    if (ClickListener() || DragListener()) return;
    Touched();
    // A 3D hit wins over a 2D one.
    engine::SceneObject* object = hit.HasObject() ? hit.Object.TryGet() : hit2D.Object.TryGet();
    if (!object) {
        MisTapped();
        return;
    }
    _listenerObject = engine::Handle<engine::SceneObject>(object);
    _clickListener = object->GetComponent<IClickListener>();
    if (_clickListener) _clickListener->OnFingerDownHandler();
    _dragListener = object->GetComponent<IDragListener>();
    _fingerDownPosition = FingerPoint(ray);
    _previousDragPosition = glm::vec3(0);
}

void DragTouchController::OnDrag(const engine::Ray3& ray) {
    IDragListener* listener = DragListener();
    if (!listener) return;
    if (!listener->IsDraggable()) {
        // Refused once, the drag stays off until the next press, even if the object becomes
        // draggable meanwhile; the click listener is still served.
        _dragListener = nullptr;
        return;
    }
    glm::vec3 point = FingerPoint(ray);
    if (!_isDrag) {
        _isDrag = true;
        listener->OnStartDragHandler();
        // The first step thus has a zero delta: pressed at x = 1.0 with drag events at 1.2 and
        // 1.5, the listener gets 0 and then 0.3.
        _previousDragPosition = point;
    }
    Touched();
    // The start may have let go of the object.
    if (IDragListener* still = DragListener()) still->OnDragHandler(point - _previousDragPosition);
    _previousDragPosition = point;
}

void DragTouchController::OnFingerUp(const engine::Ray3& ray) {
    // Only the press and lift points count, not the path: 1.00 to 1.03 is a tap, and a drag that
    // comes back to its start gives both a tap and an end of drag. Each listener is fetched anew
    // because the handler before it may have destroyed the object or called Reset.
    if (glm::distance(FingerPoint(ray), _fingerDownPosition) < SingleTapDelta)
        if (IClickListener* click = ClickListener()) click->OnSingleTapHandler();
    if (_isDrag)
        if (IDragListener* drag = DragListener()) drag->OnEndDragHandler();
    if (IClickListener* click = ClickListener()) click->OnFingerUpHandler();
    _isDrag = false;
    _clickListener = nullptr;
    _dragListener = nullptr;
    _listenerObject = {};
}

}  // namespace games::drag
