/*
 * Plays the elf's animations and carries toys, using tasks and tweens that outlive the calls that
 * start them. A reaction turns taps off, plays once and returns to idle. A throw puts the toy in
 * the hand, waits, then sends it along the curve while the throw animation runs separately. The
 * workshop hand chains its reach, wait and pull back through completions. Delayed steps hold
 * handles and check them, because the objects may be destroyed meanwhile.
 */
#include "games/elf_workshop/elf.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <memory>

namespace games::elf_workshop {

namespace {

// A clap when the coin shows more than a half.
constexpr float ClapChance = 0.5f;

// Call this after SetParent: the values are relative to the new parent and put the toy exactly at
// the hand's origin.
void ResetHeldPlacement(engine::Transform& transform) {
    transform.SetLocalPosition(glm::vec3(0));
    transform.SetLocalEulerAngles(glm::vec3(0));
    transform.SetLocalScale(glm::vec3(1));
}

}  // namespace

void ChristmasElfBehaviour::Fields(engine::FieldTable<ChristmasElfBehaviour>& t) {
    t.Add("baseSpineObjectControl", &ChristmasElfBehaviour::_baseSpineObjectControl).Required();
    t.Add("elfHand", &ChristmasElfBehaviour::_elfHand).Required();
    t.Add("throwDuration", &ChristmasElfBehaviour::_throwDuration);
    t.Add("throwTime", &ChristmasElfBehaviour::_throwTime);
}

void ChristmasElfBehaviour::PlayIdle() {
    _baseSpineObjectControl->PlayAnimation(std::string(IdleAnimationKey), true, 0);
}

void ChristmasElfBehaviour::Initialize() {
    PlayIdle();
    _isClickable = true;
}

// Taps go off before the task starts, so a second tap cannot begin a competing reaction. The
// coroutine keeps its own string, so it does not depend on the caller's view.
void ChristmasElfBehaviour::React(std::string_view animation) {
    _isClickable = false;
    foundation::FrameTaskExtensions::Run(ReactAsync(std::string(animation)));
}

engine::Task<> ChristmasElfBehaviour::ReactAsync(std::string animation) {
    engine::Handle<ChristmasElfBehaviour> self(this);
    co_await _baseSpineObjectControl->Skeleton().PlayAsync(0, animation, false);
    if (!self) co_return;
    PlayIdle();
    _isClickable = true;
}

void ChristmasElfBehaviour::OnTapDown() {
    // A draw of 0.7 claps and 0.3 waves; exactly 0.5 waves too, since the comparison is strict.
    React(foundation::PelloRandom::Range01() > ClapChance ? ClapAnimationKey : HelloAnimationKey);
}

// Unlike ReactAsync, this leaves taps off: they come back when the toy lands, whether or not the
// animation has ended by then.
engine::Task<> ChristmasElfBehaviour::ThrowAnimationAsync() {
    engine::Handle<ChristmasElfBehaviour> self(this);
    co_await _baseSpineObjectControl->Skeleton().PlayAsync(0, std::string(ThrowAnimationKey), false);
    if (self) PlayIdle();
}

// The delay and the flight follow one another: with the default of 1 second for each, the toy
// leaves the hand after one second and lands after about two.
void ChristmasElfBehaviour::ThrowToy(engine::Transform& target, engine::Handle<ToyView> toy, paths::BezierPath& path,
                                     std::function<void()> completion) {
    _isClickable = false;
    if (toy) {
        toy->Owner().SetParent(_elfHand.TryGet(), false);
        ResetHeldPlacement(toy->GetTransform());
    }
    foundation::FrameTaskExtensions::Run(ThrowAnimationAsync());
    engine::Handle<ChristmasElfBehaviour> self(this);
    engine::Handle<engine::SceneObject> targetObject(&target.Owner());
    engine::Handle<paths::BezierPath> curve(&path);
    foundation::FrameTaskExtensions::Run(foundation::CoroutineRunner::Invoke(
        _throwTime,
        [self, targetObject, toy, curve, completion = std::move(completion)]() mutable {
            if (!self || !targetObject || !curve || !toy) return;
            toy->Owner().SetParent(nullptr, true);
            // Both ends are read at release, so movement of the hand or target during the delay is
            // counted. The caller's path is changed in place and keeps these ends afterwards.
            curve->ChangeEndPoint(targetObject->GetTransform().Position());
            curve->ChangeStartPoint(self->Hand().Position());
            self->MoveRoutine(toy->GetTransform(), *curve, self->_throwDuration, engine::Ease::InOutSine,
                              [self, completion = std::move(completion)] {
                                  auto elf = self;
                                  auto done = completion;
                                  // Taps return before the completion runs, so that a Win started
                                  // by the completion can turn them off again; the reverse order
                                  // would leave them on during that animation.
                                  if (elf) elf->_isClickable = true;
                                  if (done) done();
                              });
        },
        true));
}

void ChristmasElfBehaviour::MoveRoutine(engine::Transform& moved, paths::BezierPath& path, float duration,
                                        engine::Ease ease, std::function<void()> completion) {
    engine::Handle<engine::SceneObject> object(&moved.Owner());
    engine::Handle<paths::BezierPath> curve(&path);
    // The getter and setter share this value on the heap because the tween runs on after this
    // method returns. It goes from 0 to 1: with InOutSine, a quarter of the duration gives about
    // 0.15 and half gives 0.5.
    auto progress = std::make_shared<float>(0);
    auto tween = engine::Tween::To([progress] { return *progress; },
                                   [progress, object, curve](float t) {
                                       *progress = t;
                                       if (object && curve) Move(object->GetTransform(), *curve, t);
                                   },
                                   1.0f, duration);
    tween->SetTarget(*object);
    tween->SetEase(ease);
    tween->OnComplete([completion = std::move(completion)] {
        // What the completion starts may end this tween, and its closure with it.
        auto done = completion;
        if (done) done();
    });
}

void ChristmasElfBehaviour::Move(engine::Transform& moved, const paths::BezierPath& path, float t) {
    const glm::vec2 point = path.GetPoint(t);
    moved.SetPosition({point.x, point.y, 0});
}

void ChristmasElfHandBehaviour::Fields(engine::FieldTable<ChristmasElfHandBehaviour>& t) {
    t.Add("hideScalse", &ChristmasElfHandBehaviour::_hideScalse);
    t.Add("showScalse", &ChristmasElfHandBehaviour::_showScalse);
    t.Add("hidePosition", &ChristmasElfHandBehaviour::_hidePosition);
    t.Add("shownPosition", &ChristmasElfHandBehaviour::_shownPosition);
    t.Add("shownDuration", &ChristmasElfHandBehaviour::_shownDuration);
    t.Add("hideDuration", &ChristmasElfHandBehaviour::_hideDuration);
    t.Add("takeDuration", &ChristmasElfHandBehaviour::_takeDuration);
}

void ChristmasElfHandBehaviour::StopTweens() {
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(Owner());
}

// Stopping comes first: a tween still running would overwrite the hidden pose on its next step.
void ChristmasElfHandBehaviour::Reset() {
    StopTweens();
    GetTransform().SetLocalScale(_hideScalse);
    GetTransform().SetLocalPosition(_hidePosition);
}

// With the default times the hand reaches in for 0.5 seconds, holds for 0.3 and pulls back for
// 0.5, so the completion runs after about 1.3 seconds.
void ChristmasElfHandBehaviour::Show(engine::Handle<ToyView> toy, std::function<void()> completion) {
    if (!toy) {
        if (completion) completion();
        return;
    }
    Owner().SetActive(true);
    Reset();
    engine::DoScale(GetTransform(), _showScalse, _shownDuration)->SetEase(engine::Ease::InOutSine);
    auto reach = engine::DoMove(GetTransform(), _shownPosition, _shownDuration);
    reach->SetEase(engine::Ease::InOutSine);
    engine::Handle<ChristmasElfHandBehaviour> self(this);
    reach->OnComplete([self, toy, completion = std::move(completion)]() mutable {
        if (!self) return;
        // The toy joins the hand only once the hand has arrived, then travels back with it. If the
        // toy is gone by now, the hand still pulls back.
        if (toy) toy->Owner().SetParent(&self->Owner(), true);
        foundation::FrameTaskExtensions::Run(foundation::CoroutineRunner::Invoke(
            self->_takeDuration, [self, completion = std::move(completion)]() mutable {
                if (self) self->Hide(std::move(completion));
            }));
    });
}

void ChristmasElfHandBehaviour::Hide(std::function<void()> completion) {
    StopTweens();
    engine::DoScale(GetTransform(), _hideScalse, _hideDuration)->SetEase(engine::Ease::InOutSine);
    auto back = engine::DoMove(GetTransform(), _hidePosition, _hideDuration);
    back->SetEase(engine::Ease::InOutSine);
    engine::Handle<ChristmasElfHandBehaviour> self(this);
    back->OnComplete([self, completion = std::move(completion)] {
        // What the completion starts may end this tween, and its closure with it.
        auto hand = self;
        auto done = completion;
        if (hand) hand->Owner().SetActive(false);
        if (done) done();
    });
}

void ChristmasElfHandBehaviour::Hide() {
    Reset();
    Owner().SetActive(false);
}

}  // namespace games::elf_workshop
