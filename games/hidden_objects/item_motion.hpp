#pragma once
// What moves a hidden item: its take-off burst, trail and wrong-tap animations, and its curved
// flight into the items panel.

#include "engine/animator/animator.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace games::hidden_objects {

// One key of an authored easing curve.
struct HiddenObjectsCurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    static void Fields(engine::FieldTable<HiddenObjectsCurveKey>& t);
};
using CurveKeys = std::vector<HiddenObjectsCurveKey>;
// The curve of the keys; a straight line from 0 to 1 without any.
engine::EaseCurve CurveOf(const CurveKeys& keys);

class AnimationController final : public engine::Component {
public:
    static constexpr float DeltaScale = 0.5f;
    static constexpr float StartMoveSeconds = 0.15f;
    static void Fields(engine::FieldTable<AnimationController>& t);
    static const std::vector<std::string>& IncorrectTriggers();

    // The burst, and the item grows a little as it takes off.
    engine::Task<> PlayStartMoveAsync();
    void PlayMoveFollowing();
    void StopMoveFollowing();
    // Run once when the wrong-tap animation under way ends.
    void SetIncorrectAnimationCallback(std::function<void()> callback) { _callback = std::move(callback); }
    // One of the wrong-tap animations at random.
    void PlayIncorrect();
    // Starts the animation unless one plays.
    void PlayAnimation(const std::string& trigger);
    bool IsPlaying() const;
    void ClearBehaviours();

    engine::Handle<engine::SceneObject> _transform;
    engine::Handle<engine::Animator> _incorrectAnimator;
    engine::Handle<engine::ParticleSystem> _explosion;
    engine::Handle<engine::ParticleSystem> _moveFollowing;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void AnimationEndedHandler();
    std::vector<engine::Handle<engine::AnimationStateBehaviour>> _animationIncorrectBehaviours;
    std::function<void()> _callback;
};

class MoveController final : public engine::Component {
public:
    static constexpr float MoveDuration = 1.0f;
    static constexpr float RotationDegreesFirstStep = 30.0f;
    static constexpr float RotationDurationFirstStep = 0.4f;
    static constexpr float RotationDurationSecondStep = 0.6f;
    static void Fields(engine::FieldTable<MoveController>& t);

    void SetMoveTransform(engine::SceneObject& moved) { _moveTransform = &moved; }
    void SetRotateTransform(engine::SceneObject& rotated) { _rotateTransform = &rotated; }
    engine::SceneObject* RotateTransform() const { return _rotateTransform.TryGet(); }
    // Flies to the world point along the curves, swinging about and back upright on the way.
    engine::Task<> MoveToPointAsync(glm::vec3 target);
    // Shapes the arc by how far up or down the target is on the screen.
    void UpdateYCurve();
    void KillTween();
    const CurveKeys& YCurve() const noexcept { return _yCurve; }

    CurveKeys _xCurve;
    // Its key 1 is reshaped at each flight: the dip before the rise.
    CurveKeys _yCurve{{0, 0, 0, 0}, {0.5f, -0.5f, 0, 0}, {1, 1, 0, 0}};
    CurveKeys _rotateCurve;

protected:
    void OnDestroyed() override;

private:
    static engine::Task<> MoveProcessAsync(engine::Handle<MoveController> self);
    engine::Handle<engine::SceneObject> _moveTransform;
    engine::Handle<engine::SceneObject> _rotateTransform;
    glm::vec3 _targetPoint{0};
    engine::Ref<engine::Tween> _moveTween;
    engine::Ref<engine::Tween> _rotateTween;
};

}  // namespace games::hidden_objects
