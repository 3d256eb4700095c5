/*
 * Puts the hand in place at zero scale, then queues the tweens that scale it to full size, pulse
 * it and scale it back to nothing. Placing comes first, so that the growth has somewhere to start
 * from.
 */
#include "games/elements/effects/tap_hand.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

namespace games::effects {

void PlaceTapHand(engine::SceneObject& hand, const glm::vec3& position) {
    hand.SetActive(true);
    auto& transform = hand.GetTransform();
    transform.SetPosition(position);
    transform.SetLocalScale(glm::vec3(0));
}

void AppendTapHand(engine::Sequence& sequence, engine::Transform& hand, const TapHandMotion& motion) {
    sequence.Append(engine::DoScale(hand, 1.0f, motion.scaleSeconds));
    sequence.AppendInterval(motion.pause);
    sequence.Append(foundation::TweenExtensions::DoPulsation(hand, glm::vec2(motion.pulseSize), motion.pulseSeconds,
                                                             motion.pulses));
    sequence.AppendInterval(motion.pause);
    // The hand ends at zero scale but stays active, since nothing here switches it off.
    sequence.Append(engine::DoScale(hand, 0.0f, motion.scaleSeconds));
}

}  // namespace games::effects
