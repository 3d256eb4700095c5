/*
 * Runs an effect's own tween as a cancellable wait, turns objects along their path, and records
 * and restores one part of a pose. AwaitOwnTween stores the tween before waiting, which lets Stop
 * kill it later. For pose-keeping effects Initialize must run before Reset, since the recorded
 * value starts as zeros and Reset writes back whatever is there.
 */
#include "games/elements/fun/tween_fun_effect.hpp"

#include "engine/tasks/scheduler.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>

namespace games::fun {

namespace {

// Square of the move, in world units, below which a step does not turn the object.
constexpr float TurnStepSquared = 0.01f;

// Wraps the tween in a task, the form that the binding calls take; the by-value parameter keeps it
// referenced while waiting.
engine::Task<> AwaitTween(engine::Ref<engine::Tween> tween) { co_await tween; }

}  // namespace

void TweenFunEffect::Stop() {
    BaseFunEffect::Stop();
    KillTween();
}

void TweenFunEffect::KillTween() {
    if (_tween) foundation::TweenExtensions::KillIfPlaying(_tween, false);
}

engine::Task<> TweenFunEffect::AwaitOwnTween(engine::Ref<engine::Tween> tween, bool withGame) {
    _tween = tween;
    return withGame ? BoundToBoth(AwaitTween(std::move(tween))) : BoundToOwn(AwaitTween(std::move(tween)));
}

void TweenFunEffect::TurnTowardsTravel(engine::Tween& tween, engine::Handle<engine::SceneObject> target, float offset,
                                       float smoothing) {
    // The target must exist at this point, though it may vanish during the tween. The position is
    // held by pointer because the lambda is not mutable, yet has to update it between calls.
    auto previous = std::make_shared<glm::vec3>(target->GetTransform().Position());
    tween.OnUpdate([target, previous, offset, smoothing] {
        auto* object = target.TryGet();
        if (object == nullptr) return;
        auto& moved = object->GetTransform();
        const glm::vec3 current = moved.Position();
        const glm::vec2 step(current - *previous);
        // The earlier position is kept on this return, so slow moves add up: at 0.04 units per
        // update the third reaches 0.12, whose square 0.0144 passes the threshold.
        if (glm::dot(step, step) <= TurnStepSquared) return;
        const float heading = glm::degrees(std::atan2(step.y, step.x));
        const glm::vec3 euler = moved.LocalEulerAngles();
        const glm::quat from = moved.LocalRotation();
        moved.SetLocalEulerAngles({euler.x, euler.y, heading + offset});
        if (smoothing > 0) {
            const float delta = engine::Scheduler::Current().Time().deltaTime;
            // The full turn was set just above so it can be read back as the goal. Smoothing 5 at
            // 0.02 s covers 0.1 of the remaining turn; the cap at 1 prevents overshoot in long
            // frames.
            moved.SetLocalRotation(glm::slerp(from, moved.LocalRotation(), std::min(1.0f, smoothing * delta)));
        }
        *previous = current;
    });
}

void PoseKeepingFunEffect::Initialize() {
    auto& transform = PosedObject().GetTransform();
    switch (_kept) {
        case KeptPose::Position:
            _start = transform.Position();
            break;
        case KeptPose::LocalEulerAngles:
            _start = transform.LocalEulerAngles();
            break;
        case KeptPose::LocalScale:
            _start = transform.LocalScale();
            break;
    }
}

void PoseKeepingFunEffect::Reset() {
    auto& transform = PosedObject().GetTransform();
    switch (_kept) {
        case KeptPose::Position:
            transform.SetPosition(_start);
            break;
        case KeptPose::LocalEulerAngles:
            transform.SetLocalEulerAngles(_start);
            break;
        case KeptPose::LocalScale:
            transform.SetLocalScale(_start);
            break;
    }
}

}  // namespace games::fun
