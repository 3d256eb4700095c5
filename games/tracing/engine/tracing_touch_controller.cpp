/*
 * Finger-down, drag and finger-up events of the input become pointer and shape events here. The
 * listeners hold a handle to the controller and pass the ray's origin on as a 2D point.
 * OnFingerDown stores the pointer it finds, and OnDrag does nothing without that handle. A release
 * and a drag that leaves the pointer both end in Reset.
 */
#include "games/tracing/engine/tracing_touch_controller.hpp"

#include "engine/physics/physics_world.hpp"
#include "games/tracing/engine/pointer_behaviour.hpp"

namespace games::tracing {
namespace {

// Later colliders are dropped before the search, so a pointer that comes third in the overlap
// result is not found.
constexpr size_t MaxColliders = 2;

glm::vec2 TouchPoint(const engine::Ray3& ray) { return glm::vec2(ray.origin); }

}  // namespace

TracingTouchController::TracingTouchController(engine::Handle<GameHints> hints, std::shared_ptr<IGamePlayInput> input)
    : BaseTouchController(std::move(hints), std::move(input)) {}

TracingTouchController::~TracingTouchController() { UnsubscribeInputEvents(); }

void TracingTouchController::Reset() {
    BaseTouchController::Reset();
    _pointerBehaviour = {};
    _isDrag = false;
    // Raised after the state is cleared, so listeners already see IsHolding and IsDragging as
    // false. It also fires when nothing was held, as after a tap beside the shape.
    _pointerReleased();
}

void TracingTouchController::SubscribeInputEvents() {
    engine::Handle<TracingTouchController> self(this);
    _fingerDown = InputController->FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
        if (auto* controller = self.TryGet()) controller->OnFingerDown(TouchPoint(ray));
    });
    _drag = InputController->Drag().Add([self](float distance, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
        if (auto* controller = self.TryGet()) controller->OnDrag(TouchPoint(ray), distance);
    });
    _fingerUp = InputController->FingerUp().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
        if (auto* controller = self.TryGet()) controller->OnFingerUp();
    });
}

void TracingTouchController::UnsubscribeInputEvents() {
    if (_fingerDown) InputController->FingerDown().Remove(_fingerDown);
    if (_drag) InputController->Drag().Remove(_drag);
    if (_fingerUp) InputController->FingerUp().Remove(_fingerUp);
    // Zero means not subscribed, which makes a second call, such as the destructor's, do nothing.
    _fingerDown = _drag = _fingerUp = 0;
}

PointerBehaviour* TracingTouchController::PointerAt(glm::vec2 position, bool& anyCollider) {
    auto colliders = engine::PhysicsWorld::Current().OverlapPoint(position);
    if (colliders.size() > MaxColliders) colliders.resize(MaxColliders);
    anyCollider = !colliders.empty();
    for (auto* collider : colliders)
        if (collider)
            if (auto* pointer = collider->Owner().GetComponent<PointerBehaviour>()) return pointer;
    return nullptr;
}

void TracingTouchController::OnFingerDown(glm::vec2 position) {
    bool anyCollider = false;
    auto* pointer = PointerAt(position, anyCollider);
    _clicked(position);
    if (!anyCollider) {
        if (auto* helpers = Hints.TryGet()) helpers->Report(MissTapTrigger);
        return;
    }
    // A tap on the shape alone empties the handle, so the drag events that follow it are ignored.
    _pointerBehaviour = pointer ? engine::Handle<PointerBehaviour>(pointer) : engine::Handle<PointerBehaviour>();
    if (pointer) {
        if (auto* helpers = Hints.TryGet()) helpers->ResetAll();
        _pointerClicked();
    } else {
        _shapeClicked(position);
    }
}

void TracingTouchController::OnDrag(glm::vec2 position, float distance) {
    if (!_pointerBehaviour.IsAlive()) return;
    bool anyCollider = false;
    if (!PointerAt(position, anyCollider)) {
        // Must come before Reset, which clears _isDrag. A hold that was never armed ends without
        // DragInterrupted.
        if (_isDrag) _dragInterrupted(position);
        Reset();
        return;
    }
    if (!_isDrag) {
        // The distance of this arming event is not reported; PointerDragged starts with the next
        // event.
        _isDrag = true;
        return;
    }
    _pointerDragged(position, distance);
    if (auto* helpers = Hints.TryGet()) helpers->ResetAll();
}

void TracingTouchController::OnFingerUp() {
    // A plain tap skips this, since OnFingerDown has already restarted the hints if it hit a
    // pointer.
    if (_isDrag)
        if (auto* helpers = Hints.TryGet()) helpers->ResetAll();
    Reset();
}

}  // namespace games::tracing
