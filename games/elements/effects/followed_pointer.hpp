#pragma once
// The one pointer that a one-finger gesture follows, read from the window once a frame. On a
// device it is the only finger on the screen: with none or several the gesture stops. With a mouse
// it is button 0, whose release does not stop the gesture.

#include <glm/vec2.hpp>

namespace engine {
class Window;
}  // namespace engine

namespace games::effects {

struct FollowedPointer {
    enum class Step {
        None,  // nothing to follow this frame; the gesture stands as it is
        Down,  // the pointer went down at `pixels`
        Held,  // it moved to `pixels` or rests there
        Stop,  // the gesture ends
    };
    Step step = Step::None;
    // From the bottom left.
    glm::vec2 pixels{0};
};

FollowedPointer DeviceFinger(const engine::Window& window);
FollowedPointer MouseButton(const engine::Window& window);

// Calls `down(pixels)`, `held(pixels)` or `stop()` by the pointer's step.
template <class Down, class Held, class Stop>
void Follow(const FollowedPointer& pointer, Down&& down, Held&& held, Stop&& stop) {
    switch (pointer.step) {
        case FollowedPointer::Step::Down:
            down(pointer.pixels);
            break;
        case FollowedPointer::Step::Held:
            held(pointer.pixels);
            break;
        case FollowedPointer::Step::Stop:
            stop();
            break;
        case FollowedPointer::Step::None:
            break;
    }
}

}  // namespace games::effects
