/*
 * Turns pointer positions in pixels into drag steps measured as fractions of the window. Track
 * routes a followed pointer's callbacks into Begin, Drag and the stop, and the two detectors
 * differ in the pointer they pass to it.
 */
#include "games/elements/effects/touch_detector.hpp"

#include "engine/ui/event_system.hpp"
#include "engine/window/window.hpp"

#include <algorithm>

namespace games::effects {

glm::vec2 TouchDetector::GetTouchPosition(glm::vec2 pixels) const {
    // A window with no width or height yields 0 on that axis instead of a division by zero.
    glm::vec2 size(_window.Size());
    return {size.x > 0 ? pixels.x / size.x : 0, size.y > 0 ? pixels.y / size.y : 0};
}

bool TouchDetector::IsTouchedOnUi(glm::vec2 pixels) {
    // Without an event system nothing counts as UI.
    if (!engine::EventSystem::Exists()) return false;
    auto hits = engine::EventSystem::Current().RaycastAll(pixels);
    return std::ranges::any_of(hits, [](const engine::RaycastResult& hit) { return hit.graphic != nullptr; });
}

void TouchDetector::Begin(glm::vec2 pixels) {
    if (IsTouchedOnUi(pixels)) return;
    _previousDragPosition = GetTouchPosition(pixels);
    _canDrag = true;
}

void TouchDetector::Drag(glm::vec2 pixels) {
    if (!_canDrag) return;
    glm::vec2 position = GetTouchPosition(pixels);
    glm::vec2 step = position - _previousDragPosition;
    // Stored before raising, so each step is measured from the last frame.
    _previousDragPosition = position;
    DragDetected.Raise(step);
}

void TouchDetector::Track(const FollowedPointer& pointer) {
    Follow(
        pointer, [this](glm::vec2 pixels) { Begin(pixels); }, [this](glm::vec2 pixels) { Drag(pixels); },
        [this] { SetCanDrag(false); });
}

void DeviceTouchDetector::CheckDrag() { Track(DeviceFinger(Window())); }

void MouseTouchDetector::CheckDrag() { Track(MouseButton(Window())); }

}  // namespace games::effects
