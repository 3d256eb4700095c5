#pragma once
// The flight of a dragged thing back to where it started, when it landed nowhere that takes it:
// at a constant speed whatever the distance (the puzzle pieces), or in a set time (a carried item).

#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"

#include <functional>

namespace games::drag {

// Moves `transform` to `target` at `speed` world units a second, linearly, then calls `arrived`;
// kills `flight` first and keeps the new tween in it. Already there (or no speed): `arrived` runs at
// once and there is no tween.
void FlyBack(engine::Ref<engine::Tween>& flight, engine::Transform& transform, glm::vec3 target, float speed,
             std::function<void()> arrived);

// The same over `seconds` with the tweens' default ease; none or no time: `arrived` runs at once.
void FlyBackOver(engine::Ref<engine::Tween>& flight, engine::Transform& transform, glm::vec3 target, float seconds,
                 std::function<void()> arrived);

}  // namespace games::drag
