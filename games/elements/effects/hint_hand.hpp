#pragma once
// The hints' pointing hand. Showing a tap, it grows in over the thing to touch, waits, presses it
// with a few pulses, waits and shrinks away. Showing a drag, it grows in over the thing to carry,
// presses it, carries nothing but itself to where the thing goes, and shrinks away there. The games
// give each motion its own pace.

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

struct DragHandMotion {
    float scaleSeconds = 0.5f;
    // The wait between growing in and pressing.
    float pressPause = 0;
    float pulseSize = 1.2f;
    float pulseSeconds = 0.5f;
    // 0: the hand sets off without pressing.
    int pulses = 1;
    // The waits before and after the carry.
    float pause = 0.3f;
    float moveSeconds = 1;
};

// Shows the hand over `position`, still at no size, ready to grow in.
void PlaceHintHand(engine::SceneObject& hand, const glm::vec3& position);

// Appends the hand's tap to `sequence`, which the caller owns and runs.
void AppendTapHand(engine::Sequence& sequence, engine::Transform& hand, const TapHandMotion& motion);

// Appends the hand's drag from where it stands to `to` to `sequence`, which the caller owns and runs.
void AppendDragHand(engine::Sequence& sequence, engine::Transform& hand, const glm::vec3& to,
                    const DragHandMotion& motion);

}  // namespace games::effects
