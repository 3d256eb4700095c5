#pragma once
// Turns the drag of one finger into a displacement on the ground plane (y = 0) of a scene seen by a
// camera looking down on it: each drag step in viewport units becomes the difference of the ground
// points under the viewport's corner and under the step. Locked when created and after Deactivate.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "games/elements/effects/touch_detector.hpp"

#include <glm/vec3.hpp>

#include <memory>

namespace games::effects {

class InputController final : public engine::Component, public ITouchDetectionData {
public:
    static void Fields(engine::FieldTable<InputController>& t);

    engine::Event<glm::vec3> DragDetected;

    bool IsInputLocked() const noexcept { return _isInputLocked; }
    const engine::SceneCamera& Camera() const override { return *_camera; }
    void SetCamera(engine::SceneCamera& camera) { _camera = &camera; }
    // The window whose touches are read; the event system's when none is set.
    void SetWindow(const engine::Window& window) { _window = &window; }

    // Starts following the finger. Throws std::logic_error without a camera or a window.
    void Activate();
    void Deactivate();

    // The ground point under a viewport point: where the camera's ray meets y = 0 (the ray's origin
    // when it runs parallel to the ground).
    glm::vec3 GroundPoint(glm::vec2 viewport) const;

protected:
    void OnCreated() override { _isInputLocked = true; }
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void OnDrag(glm::vec2 step);

    engine::Handle<engine::SceneCamera> _camera;
    const engine::Window* _window = nullptr;
    bool _isInputLocked = true;
    std::unique_ptr<TouchDetector> _touchDetector;
    engine::ListenerId _subscription = 0;
};

}  // namespace games::effects
