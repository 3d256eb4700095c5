#pragma once
// Ready-made tweens that games share: a pulse, a move at a speed, a turn about z, and a kill that
// leaves finished tweens alone.

#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"

namespace foundation {

class TweenExtensions final {
public:
    // From the world z angle (degrees in [0, 360)) to `endValue` along the plain difference, keeping
    // the turns about x and y.
    static engine::Ref<engine::Tweener> DORotateZ(engine::Transform& target, float endValue, float duration);
    // Kills it while it exists, runs and is not complete; with `complete`, completes it first.
    static void KillIfPlaying(const engine::Ref<engine::Tween>& tween, bool complete);
    // A move of the world position taking distance / speed seconds.
    static engine::Ref<engine::Tweener> DoMoveWithSpeed(engine::Transform& transform, glm::vec3 destination,
                                                        float speed);
    // Scales to (size, 0) and back `pulsationCircles` times, each pulse `circleTime` seconds. A pulse
    // of SlowPulseSeconds or more (a hand pressing, a piece beckoning) grows and shrinks slowly
    // enough to look the same at the steps of an idle loop, and steps so on its own (within a
    // sequence it follows the sequence).
    static constexpr float SlowPulseSeconds = 0.5f;
    static engine::Ref<engine::Tweener> DoPulsation(engine::Transform& transform, glm::vec2 size, float circleTime,
                                                    int pulsationCircles);
    // The world angle about z, degrees in [0, 360).
    static float WorldAngleZ(const engine::Transform& transform);
};

}  // namespace foundation
