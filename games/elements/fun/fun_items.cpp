/*
 * Implements what a tap does to each kind of prop. A mover's Act starts the sound, blocks further
 * taps and runs a chain of tweens along the path, after which ActComplete ends the sound and hides
 * the object; Reset and Activate together bring it back. The animated mover layers skeleton
 * animations over the same calls, and the switch swaps two objects. The path length is measured
 * ahead of time, because Move needs the total to share out the duration.
 */
#include "games/elements/fun/fun_items.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::fun {

namespace {

constexpr std::string_view NoSound = "None";

// An unset key is as silent as one named "None", and the name is read only once the key is known
// to be set.
bool IsSound(const engine::EnumKey& key) { return key.IsSet() && key.Name() != NoSound; }

// Takes the reference by value, so the coroutine frame keeps the tween alive even if the field is
// replaced during the wait.
engine::Task<> AwaitTween(engine::Ref<engine::Tweener> tween) { co_await tween; }

}  // namespace

engine::Ref<services::audio::IAudioStream> BaseFunItem::PlayEffect(const engine::EnumKey& key) const {
    if (!IsSound(key) || AudioController == nullptr) return {};
    return AudioController->PlaySound(key, services::audio::AudioGroupType::Effects, false);
}

void MovableFunItem::Fields(engine::FieldTable<MovableFunItem>& t) {
    t.Inherit<BaseFunItem>();
    t.Add("targetPositions", &MovableFunItem::_targetPositions);
    t.Add("duration", &MovableFunItem::_duration);
    t.Add("ease", &MovableFunItem::_ease);
    t.Add("loopSound", &MovableFunItem::_loopSound);
    t.Add("actionSound", &MovableFunItem::_actionSound);
}

void MovableFunItem::SetPath(std::vector<glm::vec3> targets, float duration, engine::Ease ease) {
    _targetPositions = std::move(targets);
    _duration = duration;
    _ease = ease;
    // The stored length depends on the targets, so it must be measured again whenever they change.
    MeasurePath();
}

void MovableFunItem::SetActionSound(engine::EnumKey sound, bool loop) {
    _actionSound = sound;
    _loopSound = loop;
}

void MovableFunItem::OnCreated() {
    // Captured before measuring, since the first leg is measured from here; Reset also returns the
    // object to this point.
    _startPosition = GetTransform().LocalPosition();
    MeasurePath();
}

// Adds up the straight legs from the start through each target. From (0,0,0) through (3,0,0) to
// (3,4,0) the legs are 3 and 4, so the length is 7. An empty path gives 0.
void MovableFunItem::MeasurePath() {
    _fullDistance = 0;
    glm::vec3 from = _startPosition;
    for (const auto& target : _targetPositions) {
        _fullDistance += glm::distance(from, target);
        from = target;
    }
}

void MovableFunItem::Act() {
    if (auto stream = PlayEffect(_actionSound)) {
        stream->SetLoop(_loopSound);
        _audio = stream;
    }
    // Prevents a second tap from starting another run over the same path; Activate or Reset allows
    // taps again.
    SetInteractable(false);
    foundation::FrameTaskExtensions::Run(MoveThenComplete());
}

engine::Task<> MovableFunItem::MoveThenComplete() {
    co_await Move();
    ActComplete();
}

engine::Task<> MovableFunItem::Move() {
    glm::vec3 from = GetTransform().LocalPosition();
    for (const auto& target : _targetPositions) {
        if (_moveTween) _moveTween->Kill();
        float leg = glm::distance(from, target);
        // The legs share the duration in proportion to their lengths.
        float seconds = _fullDistance > 0 ? _duration * leg / _fullDistance : 0;
        // With a length of 7 and a duration of 1.4, legs of 3 and 4 take 0.6 and 0.8 seconds. A
        // path of zero length gets 0 seconds, which avoids dividing by zero.
        _moveTween = engine::DoLocalMove(GetTransform(), target, seconds);
        _moveTween->SetEase(_ease);
        co_await AwaitTween(_moveTween);
        from = target;
    }
}

void MovableFunItem::ActComplete() {
    _audio.Stop(false);
    _audio = nullptr;
    Owner().SetActive(false);
}

void MovableFunItem::Activate() {
    SetInteractable(true);
    Owner().SetActive(true);
}

void MovableFunItem::Reset() {
    // Killed before the position is restored, or the tween could move the object off its start
    // again.
    if (_moveTween) _moveTween->Kill();
    GetTransform().SetLocalPosition(_startPosition);
    SetInteractable(true);
}

void MovableFunItem::OnDestroyed() {
    if (_moveTween) _moveTween->Kill();
    _audio.Stop(false);
    _audio = nullptr;
    BaseFunItem::OnDestroyed();
}

void AnimatedMoveFunObject::Fields(engine::FieldTable<AnimatedMoveFunObject>& t) {
    t.Inherit<MovableFunItem>();
    t.Add("animation", &AnimatedMoveFunObject::_animation).Required();
    t.Add("idleAnimationName", &AnimatedMoveFunObject::_idleAnimationName);
    t.Add("moveAnimationName", &AnimatedMoveFunObject::_moveAnimationName);
}

void AnimatedMoveFunObject::SetAnimations(engine::SkeletonAnimation& animation, std::string idle, std::string move) {
    _animation = &animation;
    _idleAnimationName = std::move(idle);
    _moveAnimationName = std::move(move);
}

void AnimatedMoveFunObject::Act() {
    MovableFunItem::Act();
    // Idle and move animations share track 0, so setting one replaces the other; both loop.
    _animation->State().SetAnimation(0, _moveAnimationName, true);
}

void AnimatedMoveFunObject::Activate() {
    MovableFunItem::Activate();
    _animation->State().SetAnimation(0, _idleAnimationName, true);
}

void AnimatedMoveFunObject::Reset() {
    MovableFunItem::Reset();
    _animation->State().SetAnimation(0, _idleAnimationName, true);
}

void SwitchableFunItem::Fields(engine::FieldTable<SwitchableFunItem>& t) {
    t.Inherit<BaseFunItem>();
    t.Add("onState", &SwitchableFunItem::_onState);
    t.Add("offState", &SwitchableFunItem::_offState);
    t.Add("onStateSound", &SwitchableFunItem::_onStateSound);
    t.Add("offStateSound", &SwitchableFunItem::_offStateSound);
}

void SwitchableFunItem::SetStates(engine::SceneObject* onState, engine::SceneObject* offState, engine::EnumKey onSound,
                                  engine::EnumKey offSound) {
    _onState = onState;
    _offState = offState;
    _onStateSound = onSound;
    _offStateSound = offSound;
    // Reads the state again from the newly assigned object, as the one found at creation may
    // belong to another.
    OnCreated();
}

void SwitchableFunItem::OnCreated() {
    auto* on = _onState.TryGet();
    // The starting state comes from the object's own active flag, not its parents'. Without an on
    // object the switch starts off.
    _isOnState = on != nullptr && on->ActiveSelf();
}

void SwitchableFunItem::ChangeState(bool isOn) {
    _isOnState = isOn;
    if (auto* on = _onState.TryGet()) on->SetActive(isOn);
    if (auto* off = _offState.TryGet()) off->SetActive(!isOn);
}

void SwitchableFunItem::Act() {
    // Flipped first, so the sound chosen next belongs to the new state: a tap while off switches
    // on and plays the on sound.
    ChangeState(!_isOnState);
    (void)PlayEffect(_isOnState ? _onStateSound : _offStateSound);
}

}  // namespace games::fun
