/*
 * Turns a pointer's movement into at most one swipe for each Begin. CheckSwipe chooses the finger
 * or the mouse button, Track passes its events to Begin and Check, and the first movement beyond
 * the threshold raises SwipeDetected and shuts the gate.
 */
#include "games/elements/effects/swipe_detector.hpp"

#include "engine/scene_render/scene_camera.hpp"
#include "engine/window/window.hpp"

#include <cmath>

namespace games::effects {

glm::vec2 SwipeDetector::GetScreenRelativePosition(glm::vec2 pixels) const {
    glm::vec2 size(_window.Size());
    // A window side of zero, which would divide by zero, gives 0.
    return {size.x > 0 ? pixels.x / size.x : 0, size.y > 0 ? pixels.y / size.y : 0};
}

glm::vec2 SwipeDetector::GetTouchPosition(glm::vec2 pixels) const {
    // The cameras draw over the whole target, so a viewport unit is the screen's size.
    return GetScreenRelativePosition(pixels);
}

void SwipeDetector::Begin(glm::vec2 pixels) {
    _startSwipePosition = pixels;
    _isSwipeAllow = true;
}

void SwipeDetector::Check(glm::vec2 pixels) {
    if (!_isSwipeAllow) return;
    glm::vec2 moved = pixels - _startSwipePosition;
    glm::vec2 relative = GetScreenRelativePosition(moved);
    // Each axis is measured against its own side: in a 1000 by 2000 window, 100 pixels across
    // count as 0.1 but 100 pixels along the height as 0.05.
    if (std::sqrt(relative.x * relative.x + relative.y * relative.y) <= _data.SwipeThreshold()) return;
    _isSwipeAllow = false;
    SwipeDetected.Raise(GetTouchPosition(moved));
}

void SwipeDetector::Track(const FollowedPointer& pointer) {
    Follow(
        pointer, [this](glm::vec2 pixels) { Begin(pixels); }, [this](glm::vec2 pixels) { Check(pixels); },
        [this] { StopWatching(); });
}

void DeviceSwipeDetector::CheckSwipe() { Track(DeviceFinger(Window())); }

void MouseSwipeDetector::CheckSwipe() { Track(MouseButton(Window())); }

}  // namespace games::effects
