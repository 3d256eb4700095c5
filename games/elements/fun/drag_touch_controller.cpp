#include "games/elements/fun/drag_touch_controller.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/event_system.hpp"

namespace games::fun {

namespace {

template <class T>
T* As(const engine::Handle<engine::Component>& component) {
    return dynamic_cast<T*>(component.TryGet());
}

glm::vec3 Flat(glm::vec3 point) { return {point.x, point.y, 0}; }

}  // namespace

void DragTouchController::Fields(engine::FieldTable<DragTouchController>& t) {
    t.Add("camera", &DragTouchController::_camera).Required();
}

void DragTouchController::SetInputEnabled(bool enabled) {
    _inputEnabled = enabled;
    if (!enabled) ResetTouch();
}

void DragTouchController::ResetTouch() { _touch.reset(); }

glm::vec3 DragTouchController::WorldPoint(glm::vec2 screen) const { return Flat(RayAt(screen).origin); }

engine::Ray3 DragTouchController::RayAt(glm::vec2 screen) const {
    return _camera->ScreenPointToRay(screen, engine::EventSystem::Current().ScreenSize());
}

void DragTouchController::Hits(const engine::Ray3& ray, TouchHit& hit3d, TouchHit& hit2d) const {
    auto& physics = engine::PhysicsWorld::Current();
    auto hits = physics.Raycast(ray);
    if (!hits.empty()) hit3d = {hits.front().collider, hits.front().point};
    auto overlaps = physics.OverlapPoint(glm::vec2(ray.origin));
    if (!overlaps.empty()) hit2d = {overlaps.front(), Flat(ray.origin)};
}

void DragTouchController::Update(const engine::FrameTime&) {
    if (!_inputEnabled || !engine::EventSystem::Exists()) return;
    const auto& pointers = engine::EventSystem::Current().Pointers();
    if (_touch) {
        auto found = pointers.find(_touch->id);
        if (found == pointers.end()) {
            End();
        } else if (found->second.position != _touch->screen) {
            Move(found->second.position);
        }
        return;
    }
    if (!pointers.empty()) Begin(pointers.begin()->first, pointers.begin()->second.position);
}

void DragTouchController::Begin(engine::TouchId id, glm::vec2 screen) {
    engine::Ray3 ray = RayAt(screen);
    TouchHit hit3d;
    TouchHit hit2d;
    Hits(ray, hit3d, hit2d);
    HeldTouch touch{.id = id, .screen = screen, .downPoint = Flat(ray.origin), .lastDragPoint = Flat(ray.origin)};
    engine::Collider* touched = hit3d.collider != nullptr ? hit3d.collider : hit2d.collider;
    if (touched != nullptr) {
        auto& object = touched->Owner();
        if (auto* click = object.GetComponent<IClickListener>()) touch.click = dynamic_cast<engine::Component*>(click);
        if (auto* drag = object.GetComponent<IDragListener>()) touch.drag = dynamic_cast<engine::Component*>(drag);
    }
    _touch = touch;
    if (touched == nullptr) MissTapped.Raise();
    if (auto* click = As<IClickListener>(_touch->click)) click->OnFingerDownHandler();
    FingerDown.Raise(hit3d, hit2d, ray);
}

void DragTouchController::Move(glm::vec2 screen) {
    _touch->screen = screen;
    glm::vec3 point = WorldPoint(screen);
    auto* drag = As<IDragListener>(_touch->drag);
    if (drag != nullptr && !drag->IsDraggable()) {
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
    _touch->lastDragPoint = point;
}

void DragTouchController::End() {
    HeldTouch touch = *_touch;
    _touch.reset();
    engine::Ray3 ray = RayAt(touch.screen);
    glm::vec3 point = Flat(ray.origin);
    bool tap = glm::distance(point, touch.downPoint) < TapDistance;
    if (tap)
        if (auto* click = As<IClickListener>(touch.click)) click->OnSingleTapHandler();
    if (touch.dragStarted)
        if (auto* drag = As<IDragListener>(touch.drag)) drag->OnEndDragHandler();
    if (auto* click = As<IClickListener>(touch.click)) click->OnFingerUpHandler();
    TouchHit hit3d;
    TouchHit hit2d;
    Hits(ray, hit3d, hit2d);
    FingerUp.Raise(hit3d, hit2d, ray);
    if (tap) Click.Raise(hit3d, hit2d, ray);
}

}  // namespace games::fun
