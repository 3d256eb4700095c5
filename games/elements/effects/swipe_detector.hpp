#pragma once
// One swipe per touch: once the finger has moved farther than a threshold from where it went down,
// SwipeDetected reports the movement in the camera's viewport units. The length is measured as
// sqrt((dx / width)^2 + (dy / height)^2) and must exceed the threshold strictly.
//
// Two variants, chosen when created: the device one follows the only finger on the screen (a second
// finger stops the watch); the mouse one follows button 0 (the mouse's touch), and a release does
// not stop it. Call Update once a frame.

#include "engine/core/event.hpp"
#include "games/elements/effects/followed_pointer.hpp"

#include <glm/vec2.hpp>

namespace engine {
class SceneCamera;
class Window;
}  // namespace engine

namespace games::effects {

class ISwipeDetectorData {
public:
    virtual ~ISwipeDetectorData() = default;
    virtual const engine::SceneCamera& Camera() const = 0;
    // Fraction of the screen, as measured above.
    virtual float SwipeThreshold() const = 0;
};

class SwipeDetector {
public:
    explicit SwipeDetector(const ISwipeDetectorData& data, const engine::Window& window)
        : _data(data), _window(window) {}
    SwipeDetector(const SwipeDetector&) = delete;
    SwipeDetector& operator=(const SwipeDetector&) = delete;
    virtual ~SwipeDetector() = default;

    engine::Event<glm::vec2> SwipeDetected;

    void Update() { CheckSwipe(); }
    bool IsSwipeAllow() const noexcept { return _isSwipeAllow; }

    // Pixels as fractions of the screen.
    glm::vec2 GetScreenRelativePosition(glm::vec2 pixels) const;
    // Pixels in the camera's viewport units.
    glm::vec2 GetTouchPosition(glm::vec2 pixels) const;

protected:
    virtual void CheckSwipe() = 0;
    // Watches from `pixels` (bottom left) on.
    void Begin(glm::vec2 pixels);
    // Reports and stops when the finger at `pixels` has gone far enough.
    void Check(glm::vec2 pixels);
    void StopWatching() noexcept { _isSwipeAllow = false; }
    // Begins, checks or stops by the pointer's step.
    void Track(const FollowedPointer& pointer);
    const engine::Window& Window() const noexcept { return _window; }

private:
    const ISwipeDetectorData& _data;
    const engine::Window& _window;
    bool _isSwipeAllow = false;
    glm::vec2 _startSwipePosition{0};
};

class DeviceSwipeDetector final : public SwipeDetector {
public:
    using SwipeDetector::SwipeDetector;

protected:
    void CheckSwipe() override;
};

class MouseSwipeDetector final : public SwipeDetector {
public:
    using SwipeDetector::SwipeDetector;

protected:
    void CheckSwipe() override;
};

}  // namespace games::effects
