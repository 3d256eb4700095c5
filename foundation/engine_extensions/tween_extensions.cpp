/*
 * Builds and stops tweens on top of the engine's own. The builders work out a duration, a loop
 * count or a getter and setter, and return the engine's tween for the caller to configure further.
 */
#include "foundation/engine_extensions/tween_extensions.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace foundation {

float TweenExtensions::WorldAngleZ(const engine::Transform& transform) {
    // The direction of the right axis in the xy plane. atan2 gives negative angles below the x
    // axis: a right axis of (0, -1) yields -90, returned as 270.
    glm::vec3 right = transform.Right();
    float degrees = glm::degrees(std::atan2(right.y, right.x));
    return degrees < 0 ? degrees + 360.0f : degrees;
}

engine::Ref<engine::Tweener> TweenExtensions::DORotateZ(engine::Transform& target, float endValue, float duration) {
    // The lambdas outlive this call, so they hold a handle to the owner and fetch its transform on
    // each use.
    engine::Handle<engine::SceneObject> owner(&target.Owner());
    auto getter = [owner] { return WorldAngleZ(owner->GetTransform()); };
    auto setter = [owner](float angle) {
        auto& transform = owner->GetTransform();
        // Takes the present z turn out before the new one goes in, or the turns would add up: at
        // 30 about z alone, setting 50 would give 80.
        glm::quat withoutZ =
            transform.Rotation() * glm::angleAxis(-glm::radians(WorldAngleZ(transform)), glm::vec3(0, 0, 1));
        transform.SetRotation(withoutZ * glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
    };
    auto tween = engine::Tween::To(getter, setter, endValue, duration);
    tween->SetTarget(target.Owner());
    return tween;
}

void TweenExtensions::KillIfPlaying(const engine::Ref<engine::Tween>& tween, bool complete) {
    if (tween && tween->IsActive() && tween->IsPlaying() && !tween->IsComplete()) tween->Kill(complete);
}

engine::Ref<engine::Tweener> TweenExtensions::DoMoveWithSpeed(engine::Transform& transform, glm::vec3 destination,
                                                              float speed) {
    // The speed divides, so it must be above zero; 6 units at speed 3 take 2 seconds.
    float duration = glm::length(destination - transform.Position()) / speed;
    return engine::DoMove(transform, destination, duration);
}

engine::Ref<engine::Tweener> TweenExtensions::DoPulsation(engine::Transform& transform, glm::vec2 size,
                                                          float circleTime, int pulsationCircles) {
    auto tween = engine::DoScale(transform, glm::vec3(size, 0), circleTime / 2);
    // A yoyo loop runs one way only, so a pulse needs two: 3 pulses of 0.6 seconds are 6 loops of
    // 0.3.
    tween->SetLoops(2 * pulsationCircles, engine::LoopType::Yoyo);
    if (circleTime >= SlowPulseSeconds) tween->SetStepRate(engine::TweenSystem::IdleLoopSteps);
    return tween;
}

}  // namespace foundation
