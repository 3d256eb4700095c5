/*
 * Animates an item: the growth at take-off, the trail, the wobble after a wrong tap and the flight
 * to a target point. AnimationController uses the animator's enabled state as its record of a
 * running wobble, so switching it on and off is what starts and ends one. MoveController stores
 * the target, bends its vertical curve to the distance, then runs separate x and y tweens beside a
 * rotation. It keeps the tweens so that they can be killed when the flight ends or the component
 * is destroyed.
 */
#include "games/hidden_objects/item_motion.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/hidden_objects/hidden_objects_rules.hpp"

#include <cmath>

namespace games::hidden_objects {

void HiddenObjectsCurveKey::Fields(engine::FieldTable<HiddenObjectsCurveKey>& t) {
    t.Add("time", &HiddenObjectsCurveKey::time);
    t.Add("value", &HiddenObjectsCurveKey::value);
    t.Add("inTangent", &HiddenObjectsCurveKey::inTangent);
    t.Add("outTangent", &HiddenObjectsCurveKey::outTangent);
}

engine::EaseCurve CurveOf(const CurveKeys& keys) {
    // Without keys the motion runs evenly from start to end.
    if (keys.empty()) return engine::EaseCurve::Linear({{0, 0}, {1, 1}});
    std::vector<engine::EaseCurve::Key> converted;
    for (const auto& key : keys) converted.push_back({key.time, key.value, key.inTangent, key.outTangent});
    return engine::EaseCurve(std::move(converted));
}

// --- animations ---

void AnimationController::Fields(engine::FieldTable<AnimationController>& t) {
    t.Add("transform", &AnimationController::_transform);
    t.Add("incorrectAnimator", &AnimationController::_incorrectAnimator);
    t.Add("explosion", &AnimationController::_explosion);
    t.Add("moveFollowing", &AnimationController::_moveFollowing);
}

const std::vector<std::string>& AnimationController::IncorrectTriggers() {
    static const std::vector<std::string> triggers{"Incorrect_1", "Incorrect_2", "Incorrect_3"};
    return triggers;
}

void AnimationController::OnCreated() {
    // An animator left enabled would read as a wobble in progress, and PlayAnimation would then
    // refuse to start one.
    if (auto* animator = _incorrectAnimator.TryGet()) animator->SetEnabled(false);
}

engine::Task<> AnimationController::PlayStartMoveAsync() {
    // The explosion plays even when there is no node to grow.
    if (auto* explosion = _explosion.TryGet()) explosion->Play();
    auto* node = _transform.TryGet();
    if (node == nullptr) co_return;
    // The growth is added to the present x scale, so a second call grows the item further rather
    // than returning it to the same size.
    auto grow =
        engine::DoScale(node->GetTransform(), node->GetTransform().LocalScale().x + DeltaScale, StartMoveSeconds);
    grow->SetEase(engine::Ease::OutBack);
    grow->SetTarget(*node);
    co_await *grow;
}

void AnimationController::PlayMoveFollowing() {
    if (auto* trail = _moveFollowing.TryGet()) trail->Play();
}

void AnimationController::StopMoveFollowing() {
    if (auto* trail = _moveFollowing.TryGet()) trail->Stop();
}

void AnimationController::PlayIncorrect() {
    const auto& triggers = IncorrectTriggers();
    // The bound is the list's own size, so a trigger added to the list is drawn from without a
    // change here.
    PlayAnimation(triggers[static_cast<size_t>(foundation::PelloRandom::Range(static_cast<int>(triggers.size())))]);
}

bool AnimationController::IsPlaying() const {
    auto* animator = _incorrectAnimator.TryGet();
    return animator != nullptr && animator->Enabled();
}

void AnimationController::PlayAnimation(const std::string& trigger) {
    auto* animator = _incorrectAnimator.TryGet();
    // A wobble under way is not restarted: a trigger that comes before its end is dropped.
    if (animator == nullptr || animator->Enabled()) return;
    // Subscriptions from the last wobble go first; otherwise a behaviour met again would call the
    // ended handler twice.
    ClearBehaviours();
    animator->SetEnabled(true);
    for (auto* behaviour : animator->GetBehaviours<engine::AnimationStateBehaviour>()) {
        behaviour->OnAnimationEnded.Add(this, [this] { AnimationEndedHandler(); });
        _animationIncorrectBehaviours.emplace_back(behaviour);
    }
    animator->SetTrigger(trigger);
}

void AnimationController::AnimationEndedHandler() {
    // The callback is moved out and the field cleared before the call, so it runs once and may set
    // a new one for the next wobble. The animator is still enabled during the call, so IsPlaying
    // is true there and a wobble started from it is ignored.
    if (auto callback = std::move(_callback)) {
        _callback = nullptr;
        callback();
    }
    if (auto* animator = _incorrectAnimator.TryGet()) animator->SetEnabled(false);
}

void AnimationController::ClearBehaviours() {
    // Behaviours are held by handle because some may be gone by now; only the live ones need
    // unsubscribing.
    for (auto& behaviour : _animationIncorrectBehaviours)
        if (auto* live = behaviour.TryGet()) live->OnAnimationEnded.RemoveAll(this);
    _animationIncorrectBehaviours.clear();
}

// The subscriptions capture this component, so a behaviour that outlived it would otherwise call
// into a destroyed object.
void AnimationController::OnDestroyed() { ClearBehaviours(); }

// --- flight ---

void MoveController::Fields(engine::FieldTable<MoveController>& t) {
    t.Add("xCurve", &MoveController::_xCurve);
    t.Add("yCurve", &MoveController::_yCurve);
    t.Add("rotateCurve", &MoveController::_rotateCurve);
}

// Fits the authored curve to this flight by rewriting its second key, which is taken as the middle
// one. For an item 3 units from the target's height and an orthographic size of 5, the ratio is 3
// / 10 and the key becomes -0.35. Without a camera, a moved object or two keys, the curve stays as
// it was.
void MoveController::UpdateYCurve() {
    auto* camera = engine::SceneCamera::Main();
    auto* moved = _moveTransform.TryGet();
    if (camera == nullptr || moved == nullptr || _yCurve.size() < 2) return;
    // The camera is orthographic: a screen's height is twice its size in the world.
    const float distance = std::abs(_targetPoint.y - moved->GetTransform().Position().y);
    _yCurve[1].value = ArcKeyValue(distance, 2 * camera->OrthographicSize());
}

engine::Task<> MoveController::MoveToPointAsync(glm::vec3 target) {
    _targetPoint = target;
    // The process gets a handle because the component may be destroyed while the flight is
    // awaited.
    return MoveProcessAsync(engine::Handle<MoveController>(this));
}

engine::Task<> MoveController::MoveProcessAsync(engine::Handle<MoveController> self) {
    auto* moved = self->_moveTransform.TryGet();
    auto* rotated = self->_rotateTransform.TryGet();
    if (moved == nullptr) co_return;
    if (rotated != nullptr) {
        // Brings the angle into 0 up to 360 whatever its sign: -30 becomes 330 and 370 becomes 10.
        const float angle = std::fmod(std::fmod(rotated->GetTransform().LocalEulerAngles().z, 360.0f) + 360.0f, 360.0f);
        // The first step turns the item by a random amount to either side; the second brings it to
        // 0, so it ends upright however it lay.
        const float offset = foundation::PelloRandom::Range(-RotationDegreesFirstStep, RotationDegreesFirstStep);
        auto rotation = engine::New<engine::Sequence>();
        rotation->SetTarget(*rotated);
        rotation->Append(
            engine::DoLocalRotate(rotated->GetTransform(), {0, 0, angle + offset}, RotationDurationFirstStep));
        auto upright = engine::DoLocalRotate(rotated->GetTransform(), {0, 0, 0}, RotationDurationSecondStep);
        upright->SetEase(CurveOf(self->_rotateCurve));
        rotation->Append(upright);
        // The rotation is stored, not awaited here, so that the flight is set up without waiting
        // for it.
        self->_rotateTween = rotation;
    }
    // Must come before the y tween is built: CurveOf converts the keys as they are then, and a
    // later change would not reach the tween.
    self->UpdateYCurve();
    auto& transform = moved->GetTransform();
    // Each setter reads the position afresh and replaces one coordinate only, so the x and y
    // tweens can run together without undoing each other.
    auto x = engine::Tween::To([&transform] { return transform.Position().x; },
                               [&transform](float value) {
                                   auto at = transform.Position();
                                   transform.SetPosition({value, at.y, at.z});
                               },
                               self->_targetPoint.x, MoveDuration);
    x->SetEase(CurveOf(self->_xCurve));
    auto y = engine::Tween::To([&transform] { return transform.Position().y; },
                               [&transform](float value) {
                                   auto at = transform.Position();
                                   transform.SetPosition({at.x, value, at.z});
                               },
                               self->_targetPoint.y, MoveDuration);
    y->SetEase(CurveOf(self->_yCurve));
    auto move = engine::New<engine::Sequence>();
    move->SetTarget(*moved);
    move->Append(x);
    // Joined, not appended, so that y moves along with x and the path curves.
    move->Join(y);
    self->_moveTween = move;
    co_await *move;
    // The component may have been destroyed during the wait, so the handle is checked before its
    // fields are read again.
    if (!self) co_return;
    // The rotation may outlast the flight. The local reference keeps it alive while it is awaited,
    // even if KillTween clears the field meanwhile.
    if (auto rotation = self->_rotateTween) co_await *rotation;
    if (self) self->KillTween();
}

// Clearing both references lets this be called again with no effect, as happens when the component
// is destroyed after a finished flight.
void MoveController::KillTween() {
    if (_moveTween) _moveTween->Kill();
    if (_rotateTween) _rotateTween->Kill();
    _moveTween = nullptr;
    _rotateTween = nullptr;
}

void MoveController::OnDestroyed() { KillTween(); }

}  // namespace games::hidden_objects
