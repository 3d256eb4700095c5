#pragma once
// What a finger can touch now: every object that would take a tap, a press or a drag where it is
// the topmost thing under the finger, found by casting at a grid of screen points, so that a
// button under a popup or off the screen is left out. For the driver's `targets` and `tap PATH`,
// and for tests that press what a child would see.

#include "engine/ui/event_system.hpp"

#include <glm/vec2.hpp>

#include <functional>
#include <span>

#include <string>
#include <vector>

namespace engine {

struct TouchTarget {
    // The handling object's path ("Root/Child/Button"); a second object of the same path gets "#2".
    std::string path;
    // A point where the target is topmost: of the points found, the one nearest their middle.
    // Pixels from the bottom left.
    glm::vec2 point{0};
    // The corners of the points where it is topmost.
    glm::vec2 min{0};
    glm::vec2 max{0};
};

// What would take a touch at each of the points (pixels from the bottom left), in their order; null
// where nothing would.
using TouchHandlersAt = std::function<std::vector<SceneObject*>(std::span<const glm::vec2> points)>;

// The targets `handlersAt` finds on a grid over a screen of that size, in reading order of their
// points: top row first, left to right. `spacing` is the grid's step in pixels; a target smaller
// than it may be missed. Other layers (a game's colliders) find theirs through it too.
std::vector<TouchTarget> FindTouchTargets(glm::ivec2 screen, const TouchHandlersAt& handlersAt, float spacing = 8);

// The UI elements and pressable colliders of the event system.
std::vector<TouchTarget> FindTouchTargets(const EventSystem& events, float spacing = 8);

// The target named by `name`: its whole path, or the end of one after a '/', when only one path
// ends so. Throws std::runtime_error saying what there is when none or several match.
const TouchTarget& ChooseTouchTarget(const std::vector<TouchTarget>& targets, const std::string& name);

}  // namespace engine
