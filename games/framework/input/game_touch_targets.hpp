#pragma once
// What a game offers a finger: the objects whose colliders its gameplay input would hand the game
// at some point of the screen (cards, pieces, figures, hiding places), each where it is topmost,
// in screen pixels from the bottom left. Points that the event system's own targets take (the
// menu button, a popup) are left to those. Found the way the input finds them, through the game
// camera and the physics world, so that every game is covered without a list of its own.

#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"

#include <vector>

namespace games {

// `events` may be null: then no point is left to the UI. Empty without a physics world.
std::vector<engine::TouchTarget> FindGameTouchTargets(const engine::SceneCamera& camera, glm::ivec2 screen,
                                                      const engine::EventSystem* events, float spacing = 16);

}  // namespace games
