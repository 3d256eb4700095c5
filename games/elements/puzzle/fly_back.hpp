#pragma once
// The flight of a dragged thing back to where it started, at a constant speed whatever the
// distance, shared by the puzzle pieces and the draggable objects.

#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"

#include <functional>

namespace games::puzzle {

// Moves `transform` to `target` at `speed` world units a second, linearly, then calls `arrived`;
// kills `flight` first and keeps the new tween in it. Already there (or no speed): `arrived` runs at
// once and there is no tween.
void FlyBack(engine::Ref<engine::Tween>& flight, engine::Transform& transform, glm::vec3 target, float speed,
             std::function<void()> arrived);

}  // namespace games::puzzle
