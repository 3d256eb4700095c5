#pragma once
// The hints' pointing hand showing a tap: it grows in over the thing to touch, waits, presses it with
// a few pulses, waits and shrinks away. The games give the motion its own pace.

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
class Sequence;
class Transform;
}  // namespace engine

namespace games::effects {

struct TapHandMotion {
    float scaleSeconds = 0.5f;
    float pause = 0.25f;
    float pulseSize = 1.25f;
    float pulseSeconds = 0.5f;
    int pulses = 2;
};

// Shows the hand over `position`, still at no size, ready to grow in.
void PlaceTapHand(engine::SceneObject& hand, const glm::vec3& position);

// Appends the hand's tap to `sequence`, which the caller owns and runs.
void AppendTapHand(engine::Sequence& sequence, engine::Transform& hand, const TapHandMotion& motion);

}  // namespace games::effects
