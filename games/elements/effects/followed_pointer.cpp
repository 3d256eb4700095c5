/*
 * Turns the window's touches into a single step for a gesture to act on. The device reading
 * accepts exactly one finger, while the mouse reading looks up the mouse's own touch id whatever
 * else is down. Neither keeps state between calls.
 */
#include "games/elements/effects/followed_pointer.hpp"

#include "engine/window/window.hpp"

namespace games::effects {

FollowedPointer DeviceFinger(const engine::Window& window) {
    const auto& touches = window.Touches().Touches();
    // A second finger ends the gesture even while the first is still down. `pixels` stays zero
    // here, and Follow does not pass it to `stop`.
    if (touches.size() != 1) return {FollowedPointer::Step::Stop};
    const engine::Touch& touch = touches.front();
    glm::vec2 pixels = window.ToBottomLeft(touch.position);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            return {FollowedPointer::Step::Down, pixels};
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            return {FollowedPointer::Step::Held, pixels};
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            break;
    }
    return {FollowedPointer::Step::Stop, pixels};
}

FollowedPointer MouseButton(const engine::Window& window) {
    const engine::Touch* mouse = window.Touches().Find(engine::MouseTouchId);
    // No mouse touch gives the default step, None, where the device reading would give Stop.
    if (mouse == nullptr) return {};
    glm::vec2 pixels = window.ToBottomLeft(mouse->position);
    if (mouse->phase == engine::TouchPhase::Began) return {FollowedPointer::Step::Down, pixels};
    if (mouse->phase == engine::TouchPhase::Moved || mouse->phase == engine::TouchPhase::Stationary)
        return {FollowedPointer::Step::Held, pixels};
    return {FollowedPointer::Step::None, pixels};
}

}  // namespace games::effects
