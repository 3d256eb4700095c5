/*
 * Follows one finger and reports its movement as ground displacements. Activate finds a camera and
 * a window, builds a touch detector over them and subscribes OnDrag to it. Update drives that
 * detector while input is unlocked, and each step it raises goes through GroundPoint before
 * listeners of DragDetected hear of it.
 */
#include "games/elements/effects/input_controller.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/window/window.hpp"

#include <stdexcept>

namespace games::effects {

namespace {
constexpr glm::vec3 GroundNormal{0, 1, 0};
constexpr float GroundDistance = 0;
}  // namespace

void InputController::Fields(engine::FieldTable<InputController>& t) { t.Add("camera", &InputController::_camera); }

void InputController::Activate() {
    if (!_camera) {
        if (auto* found = Owner().GetScene().FindObjectOfType<engine::SceneCamera>()) _camera = found;
    }
    if (!_camera) throw std::logic_error("InputController: no camera in the scene");
    if (_window == nullptr && engine::EventSystem::Exists()) _window = engine::EventSystem::Current().GetWindow();
    if (_window == nullptr) throw std::logic_error("InputController: no window to read touches from");
    // On a repeated Activate the listener is taken off the old detector before that detector is
    // replaced.
    if (_touchDetector) _touchDetector->DragDetected.Remove(_subscription);
    // The window's touch list holds the mouse as touch 0, so the device detector serves both.
    _touchDetector = std::make_unique<DeviceTouchDetector>(*this, *_window);
    _subscription = _touchDetector->DragDetected.Add(this, &InputController::OnDrag);
    // Unlocked last, so an exception thrown above leaves the lock as it was.
    _isInputLocked = false;
}

void InputController::Deactivate() {
    if (_touchDetector) _touchDetector->DragDetected.Remove(_subscription);
    _isInputLocked = true;
}

void InputController::Update(const engine::FrameTime&) {
    if (!_isInputLocked && _touchDetector) _touchDetector->Update();
}

void InputController::OnDestroyed() {
    _touchDetector.reset();
    Component::OnDestroyed();
}

glm::vec3 InputController::GroundPoint(glm::vec2 viewport) const {
    glm::ivec2 size = _window != nullptr ? _window->Size() : glm::ivec2(0);
    engine::Ray3 ray = _camera->ScreenPointToRay(viewport * glm::vec2(size), size);
    float facing = glm::dot(GroundNormal, ray.direction);
    // Solves origin + direction * distance for y = 0. From height 10 with direction y of -0.5 the
    // distance is -10 / -0.5 = 20, and 10 - 0.5 * 20 = 0. The zero test keeps a parallel ray from
    // dividing by zero.
    float distance = facing == 0 ? 0 : -(glm::dot(GroundNormal, ray.origin) + GroundDistance) / facing;
    return ray.origin + ray.direction * distance;
}

void InputController::OnDrag(glm::vec2 step) { DragDetected.Raise(GroundPoint(step) - GroundPoint({0, 0})); }

}  // namespace games::effects
