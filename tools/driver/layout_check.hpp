#pragma once
// Whether the screen shown now is laid out for its shape: what a finger can touch lies whole on
// the screen and on top, and Tibo stands whole on the screen with nothing touchable over him and
// clear of the words of his own screen. The driver's `fits` runs it; tests run it at each screen
// shape they open (4:3, 16:9, 21:9).
//
// A target inside a row that scrolls sideways may run off the row's ends, as long as the row
// itself runs to the screen's edge there: a tile cut by the screen invites a swipe, a tile cut by a
// row that stops mid-screen looks broken.

#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace driver {

struct LayoutCheck {
    // Pixels a rectangle may pass the screen's edge or another's, for rounding and soft edges.
    float slack = 2;
    // The share of a target's inner points that may be under something else before it counts as
    // covered; its rim is left out (a fifth of each side), where round pictures leave corners.
    float coveredShare = 0.1f;
    // Targets that must be there: each the end of a target's path after a '/', or a whole path.
    std::vector<std::string> required;
};

// One thing wrong, in words a reader of a failing test acts on ("Page/Back: 14 px off the
// left edge").
struct LayoutFault {
    std::string path;
    std::string what;
};

// Every fault of the screen shown now; none when it fits.
std::vector<LayoutFault> FindLayoutFaults(const engine::EventSystem& events, const LayoutCheck& check = {});

// The faults one a line, for a failure's message.
std::string Describe(const std::vector<LayoutFault>& faults);

// On the screen, in pixels from the bottom left, as (left, bottom, right, top): a UI object's
// rectangle, a collider's bounds, a skeleton's drawn parts; empty (all zero) for anything else.
glm::vec4 ScreenRect(const engine::SceneObject& object, glm::ivec2 screen);

}  // namespace driver
