#include "games/elements/effects/hint_hand.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

namespace games::effects {

void PlaceHintHand(engine::SceneObject& hand, const glm::vec3& position) {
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
    sequence.Append(engine::DoScale(hand, 0.0f, motion.scaleSeconds));
}

void AppendDragHand(engine::Sequence& sequence, engine::Transform& hand, const glm::vec3& to,
                    const DragHandMotion& motion) {
    sequence.Append(engine::DoScale(hand, 1.0f, motion.scaleSeconds));
    if (motion.pressPause > 0) sequence.AppendInterval(motion.pressPause);
    if (motion.pulses > 0)
        sequence.Append(foundation::TweenExtensions::DoPulsation(hand, glm::vec2(motion.pulseSize), motion.pulseSeconds,
                                                                 motion.pulses));
    sequence.AppendInterval(motion.pause);
    sequence.Append(engine::DoMove(hand, to, motion.moveSeconds));
    sequence.AppendInterval(motion.pause);
    sequence.Append(engine::DoScale(hand, 0.0f, motion.scaleSeconds));
}

}  // namespace games::effects
