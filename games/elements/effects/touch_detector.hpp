#pragma once
// The per-frame drag of one finger in the camera's viewport units. A drag starts where the finger
// goes down off the UI; every frame after that reports the step since the previous one (zero for a
// finger at rest). The device variant follows the only finger and stops at its lift or a second
// finger; the mouse variant follows button 0, and a release does not stop it. Call Update once a
// frame.

#include "engine/core/event.hpp"
#include "games/elements/effects/followed_pointer.hpp"

#include <glm/vec2.hpp>

namespace engine {
class SceneCamera;
class Window;
}  // namespace engine

namespace games::effects {

class ITouchDetectionData {
public:
    virtual ~ITouchDetectionData() = default;
    virtual const engine::SceneCamera& Camera() const = 0;
};

class TouchDetector {
public:
    TouchDetector(const ITouchDetectionData& data, const engine::Window& window) : _data(data), _window(window) {}
    TouchDetector(const TouchDetector&) = delete;
    TouchDetector& operator=(const TouchDetector&) = delete;
    virtual ~TouchDetector() = default;

    engine::Event<glm::vec2> DragDetected;

    void Update() { CheckDrag(); }
    bool CanDrag() const noexcept { return _canDrag; }
    const ITouchDetectionData& Data() const noexcept { return _data; }
    glm::vec2 GetTouchPosition(glm::vec2 pixels) const;
    // Whether a UI element lies under the pixel (bottom left).
    static bool IsTouchedOnUi(glm::vec2 pixels);

protected:
    virtual void CheckDrag() = 0;
    void Begin(glm::vec2 pixels);
    void Drag(glm::vec2 pixels);
    void SetCanDrag(bool canDrag) noexcept { _canDrag = canDrag; }
    // Begins, drags or stops by the pointer's step.
    void Track(const FollowedPointer& pointer);
    const engine::Window& Window() const noexcept { return _window; }

private:
    const ITouchDetectionData& _data;
    const engine::Window& _window;
    glm::vec2 _previousDragPosition{0};
    bool _canDrag = false;
};

class DeviceTouchDetector final : public TouchDetector {
public:
    using TouchDetector::TouchDetector;

protected:
    void CheckDrag() override;
};

class MouseTouchDetector final : public TouchDetector {
public:
    using TouchDetector::TouchDetector;

protected:
    void CheckDrag() override;
};

}  // namespace games::effects
