/*
 * Fades, moves and scales a hint hand with tweens, some awaited as tasks and some handed to a
 * sequence that the caller runs. The awaited steps keep their latest tween in _tween, while the
 * fades of Appear and Disappear use _fade. A carried finger's animation first gets a new token
 * from Renew, which cancels the one before, and then runs through ScaleStep, which kills the
 * previous tween. The static functions near the end only build or append tweens and touch no
 * member state.
 */
#include "games/elements/effects/hint_hand.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

namespace games::effects {

namespace {

// Takes the reference itself, so the caller's member is left empty. An empty one is accepted,
// which makes a second call harmless.
void Kill(engine::Ref<engine::Tween>& tween) {
    if (tween) tween->Kill(false);
    tween = nullptr;
}

// Unset makes no SetEase call, so the tween keeps the ease it was created with. The tween is
// returned so that the call can wrap the expression that creates it.
engine::Ref<engine::Tween> Eased(engine::Ref<engine::Tween> tween, engine::Ease ease) {
    if (ease != engine::Ease::Unset) tween->SetEase(ease);
    return tween;
}

}  // namespace

void HintHand::Fields(engine::FieldTable<HintHand>& t) {
    t.Add("finger", &HintHand::finger);
    t.Add("image", &HintHand::image);
    t.Add("fingerAnimation", &HintHand::fingerAnimation);
    t.Add("fingerSkeletonAnimation", &HintHand::fingerSkeletonAnimation);
    t.Add("pivotOffset", &HintHand::pivotOffset);
    t.Add("downScaleValue", &HintHand::downScaleValue);
    t.Add("upScaleValue", &HintHand::upScaleValue);
    t.Add("downDuration", &HintHand::downDuration);
    t.Add("upDuration", &HintHand::upDuration);
    t.Add("downPointDuration", &HintHand::downPointDuration);
    t.Add("upPointDuration", &HintHand::upPointDuration);
}

// Resolved anew on each call, so an empty `finger` falls back to the component's own object.
engine::SceneObject& HintHand::Finger() const {
    if (auto* object = finger.TryGet()) return *object;
    return Owner();
}

// --- a hint action's finger ---

void HintHand::SetAlpha(float alpha) {
    if (auto* sprite = image.TryGet()) sprite->style.tint.a = alpha;
}

// The callbacks hold a handle instead of the component: without a live sprite the getter reads 0
// and the setter does nothing. The fade begins at the sprite's present alpha, which is why
// ShowAsync and HideAsync set 0 or 1 just before it.
engine::Ref<engine::Tweener> HintHand::FadeTo(float alpha, float duration) {
    engine::Handle<engine::SpriteRenderer> sprite = image;
    auto tween = engine::Tween::To([sprite] { return sprite.IsAlive() ? sprite->style.tint.a : 0.0f; },
                                   [sprite](float value) {
                                       if (sprite.IsAlive()) sprite->style.tint.a = value;
                                   },
                                   alpha, duration);
    if (sprite.IsAlive()) tween->SetTarget(engine::Handle<engine::Object>(sprite));
    _tween = tween;
    return tween;
}

// Leaving the game stops the hand where it is, not only the wait for it.
engine::Task<> HintHand::Await(engine::Ref<engine::Tween> tween) {
    // The token is the current task scope's, not the one in _animation, so Renew alone does not
    // cancel these waits.
    co_await tween->AwaitCompletion(engine::TaskScope::CurrentToken());
}

engine::Task<> HintHand::ShowAsync(bool force) {
    if (force) {
        FadeTo(1, 0);
        // Nothing waits for the zero-length tween, so the alpha is also written directly, before
        // the object becomes active.
        SetAlpha(1);
        Owner().SetActive(true);
        co_return;
    }
    // Transparent before active; the other way round the hand could show at its old alpha before
    // the fade begins.
    SetAlpha(0);
    Owner().SetActive(true);
    co_await Await(FadeTo(1, FadeDuration));
}

engine::Task<> HintHand::HideAsync(bool force) {
    if (force) {
        foundation::TweenExtensions::KillIfPlaying(_tween, false);
        Owner().SetActive(false);
        co_return;
    }
    // Starts from full alpha even if an earlier fade stopped halfway. The object is deactivated
    // after the wait, since an inactive hand could not be seen fading.
    SetAlpha(1);
    co_await Await(FadeTo(0, FadeDuration));
    Owner().SetActive(false);
}

engine::Task<> HintHand::MoveAsync(glm::vec2 startPosition, glm::vec2 endPosition) {
    co_await ShowAsync(false);
    auto& transform = Finger().GetTransform();
    transform.SetLocalPosition({startPosition.x, startPosition.y, 0});
    auto move = engine::DoMove(transform, {endPosition.x, endPosition.y, 0}, MoveDuration);
    // Replaces the finished fade in _tween, so that CurrentTween and a forced HideAsync reach the
    // move.
    _tween = move;
    co_await Await(move);
}

engine::Task<> HintHand::PulseAsync() {
    co_await ShowAsync(false);
    auto& transform = Finger().GetTransform();
    // An earlier press may have left the finger at its down scale, 0.85 by default, so the pulse
    // is given full size to start from.
    transform.SetLocalScale({1, 1, 1});
    auto pulse = foundation::TweenExtensions::DoPulsation(transform, PulseSize, PulseCycleSeconds, 1);
    _tween = pulse;
    co_await Await(pulse);
}

// --- a finger the game carries ---

engine::CancellationToken HintHand::Renew() {
    // The old source is cancelled before emplace destroys it, so that tasks holding its token
    // learn of it. The returned token belongs to the new source.
    if (_animation) _animation->Cancel();
    _animation.emplace();
    return _animation->Token();
}

// Ends the previous tween first, so two steps don't write the scale at once. The finger then jumps
// to `from`: a release that interrupts a press at 0.9 still starts from the down scale, 0.85 by
// default.
engine::Task<> HintHand::ScaleStep(glm::vec2 from, glm::vec2 to, float duration, engine::CancellationToken token) {
    Kill(_tween);
    auto& transform = Finger().GetTransform();
    transform.SetLocalScale({from, 0});
    auto tween = engine::DoScale(transform, glm::vec3(to, 0), duration);
    _tween = tween;
    co_await tween->AwaitCompletion(token);
}

engine::Task<> HintHand::Press(engine::Handle<HintHand> self, glm::vec2 from, glm::vec2 to, float duration,
                               engine::CancellationToken token) {
    co_await self->ScaleStep(from, to, duration, token);
}

// Each pulse starts and ends at the up scale. With the default 0.25 seconds each way, three pulses
// last 1.5 seconds; zero or fewer `times` plays nothing. Scales and durations are read again at
// each step, so a change applies from the next one.
engine::Task<> HintHand::Pulse(engine::Handle<HintHand> self, int times, engine::CancellationToken token) {
    for (int i = 0; i < times && !token.IsCancelled(); ++i) {
        co_await self->ScaleStep(self->upScaleValue, self->downScaleValue, self->downPointDuration, token);
        co_await self->ScaleStep(self->downScaleValue, self->upScaleValue, self->upPointDuration, token);
    }
}

// Not a coroutine itself: showing the hand and cancelling the previous animation happen during the
// call, whether or not the returned task is awaited.
engine::Task<> HintHand::PressAsync() {
    Owner().SetActive(true);
    return Press(this, upScaleValue, downScaleValue, downDuration, Renew());
}

// Starts at the scale where a finished PressAsync ends, so the two join without a jump.
engine::Task<> HintHand::ReleaseAsync() {
    Owner().SetActive(true);
    return Press(this, downScaleValue, upScaleValue, upDuration, Renew());
}

engine::Task<> HintHand::PointAsync(int times) {
    Owner().SetActive(true);
    return Pulse(this, times, Renew());
}

void HintHand::Hide() {
    // Deactivates the component's own object, not `finger`. OnDisabled deals only with _fade, so
    // the carried animation has to be stopped separately.
    Owner().SetActive(false);
    StopAnimation();
}

void HintHand::StopAnimation() {
    // Cancelling comes before the kill, so a Pulse that wakes when its tween ends finds its token
    // already cancelled and starts no further pulse.
    Renew();
    Kill(_tween);
}

// --- a hand shown at a point ---

void HintHand::FadeSkeleton(float to, float duration, std::function<void()> then) {
    // Appear and Disappear share this one fade, so starting either ends the other and a single
    // tween writes the tint.
    Kill(_fade);
    engine::Handle<engine::SkeletonRenderer> renderer = fingerSkeletonAnimation;
    // Reads the tint as it stands, so a hand put away at alpha 0.5 fades from 0.5 and does not
    // flash to full first.
    auto tween = engine::Tween::To([renderer] { return renderer.TryGet() ? renderer->tint.a : 0.0f; },
                                   [renderer](float alpha) {
                                       if (auto* live = renderer.TryGet()) live->tint.a = alpha;
                                   },
                                   to, duration);
    tween->SetTarget(engine::Handle<engine::Object>(this));
    tween->OnComplete(std::move(then));
    _fade = tween;
}

void HintHand::Appear(glm::vec2 position) {
    if (_isOpen) return;
    _isOpen = true;
    auto& hand = Finger();
    hand.SetActive(true);
    auto& transform = hand.GetTransform();
    // For a position of (5, 3) and the default offset (2.1, 1.37), the origin goes to (2.9, 1.63),
    // which puts the fingertip on (5, 3).
    transform.SetPosition({position - pivotOffset, 0});
    transform.SetLocalScale(glm::vec3(1));
    // The fade starts from the current tint, so it must be cleared here or a hand left visible
    // would not fade in.
    if (auto* renderer = fingerSkeletonAnimation.TryGet()) renderer->tint.a = 0;
    FadeSkeleton(1, AppearSeconds, [this] {
        if (auto* clips = fingerAnimation.TryGet()) clips->Play(clips->Controller().defaultState);
    });
}

void HintHand::Disappear() {
    if (!_isOpen) return;
    _isOpen = false;
    // Holds the pose while the hand fades; the completion callback enables the clips again for the
    // next Appear.
    if (auto* clips = fingerAnimation.TryGet()) clips->SetEnabled(false);
    // Held as a handle and looked up again on completion, because the object may be gone by then.
    engine::Handle<engine::SceneObject> hand(&Finger());
    FadeSkeleton(0, DisappearSeconds, [this, hand] {
        if (auto* clips = fingerAnimation.TryGet()) clips->SetEnabled(true);
        if (auto* live = hand.TryGet()) live->SetActive(false);
    });
}

void HintHand::OnDisabled() { Kill(_fade); }

// Tasks are cancelled before their tweens are killed, so none goes on to a further step. The fade
// must end here too, as its completion callback captures this component.
void HintHand::OnDestroyed() {
    if (_animation) _animation->Cancel();
    _animation.reset();
    Kill(_tween);
    Kill(_fade);
}

// --- a tap or a drag in a sequence ---

void HintHand::Place(engine::SceneObject& hand, const glm::vec3& position) {
    hand.SetActive(true);
    auto& transform = hand.GetTransform();
    transform.SetPosition(position);
    transform.SetLocalScale(glm::vec3(0));
}

engine::Ref<engine::Tween> HintHand::GrowTween(engine::Transform& hand, float seconds, engine::Ease ease) {
    return Eased(engine::DoScale(hand, 1.0f, seconds), ease);
}

engine::Ref<engine::Tween> HintHand::PressTween(engine::Transform& hand, glm::vec2 size, float seconds, int times) {
    return foundation::TweenExtensions::DoPulsation(hand, size, seconds, times);
}

engine::Ref<engine::Tween> HintHand::MoveTween(engine::Transform& hand, const glm::vec3& to, float seconds,
                                               engine::Ease ease) {
    return Eased(engine::DoMove(hand, to, seconds), ease);
}

// The hand ends at no size but its object stays active; hiding it is left to the caller.
engine::Ref<engine::Tween> HintHand::ShrinkTween(engine::Transform& hand, float seconds, engine::Ease ease) {
    return Eased(engine::DoScale(hand, 0.0f, seconds), ease);
}

void HintHand::AppendGrow(engine::Sequence& sequence, engine::Transform& hand, float seconds, engine::Ease ease) {
    sequence.Append(GrowTween(hand, seconds, ease));
}

void HintHand::AppendPress(engine::Sequence& sequence, engine::Transform& hand, glm::vec2 size, float seconds,
                           int times) {
    sequence.Append(PressTween(hand, size, seconds, times));
}

void HintHand::AppendHold(engine::Sequence& sequence, engine::Transform& hand, float size, float seconds,
                          engine::Ease ease) {
    sequence.Append(Eased(engine::DoScale(hand, size, seconds), ease));
}

void HintHand::AppendMove(engine::Sequence& sequence, engine::Transform& hand, const glm::vec3& to, float seconds,
                          engine::Ease ease) {
    sequence.Append(MoveTween(hand, to, seconds, ease));
}

void HintHand::AppendPath(engine::Sequence& sequence, engine::Transform& hand, std::vector<glm::vec3> points,
                          float seconds) {
    sequence.Append(engine::DoPath(hand, std::move(points), seconds));
}

// Join runs beside the step appended last, so the hand's move must go in first. Both end at the
// same point, so any gap closes on the way: with a linear ease to x 10, a hand from 0 and a thing
// from 1 are at 5 and 5.5 halfway.
void HintHand::AppendCarry(engine::Sequence& sequence, engine::Transform& hand, engine::Transform& carried,
                           const glm::vec3& to, float seconds, engine::Ease ease) {
    AppendMove(sequence, hand, to, seconds, ease);
    sequence.Join(Eased(engine::DoMove(carried, to, seconds), ease));
}

void HintHand::AppendShrink(engine::Sequence& sequence, engine::Transform& hand, float seconds, engine::Ease ease) {
    sequence.Append(ShrinkTween(hand, seconds, ease));
}

// `pause` is used twice, before and after the presses. With the defaults that makes 0.5 + 0.25 + 2
// × 0.5 + 0.25 + 0.5 = 2.5 seconds.
void HintHand::AppendTap(engine::Sequence& sequence, engine::Transform& hand, const TapHandMotion& motion) {
    AppendGrow(sequence, hand, motion.scaleSeconds, motion.growEase);
    sequence.AppendInterval(motion.pause);
    AppendPress(sequence, hand, glm::vec2(motion.pulseSize), motion.pulseSeconds, motion.pulses);
    sequence.AppendInterval(motion.pause);
    AppendShrink(sequence, hand, motion.scaleSeconds, motion.shrinkEase);
}

void HintHand::AppendDrag(engine::Sequence& sequence, engine::Transform& hand, const glm::vec3& to,
                          const DragHandMotion& motion, engine::Transform* carried) {
    AppendGrow(sequence, hand, motion.scaleSeconds, motion.growEase);
    if (motion.pressPause > 0) sequence.AppendInterval(motion.pressPause);
    if (motion.pulses > 0) AppendPress(sequence, hand, glm::vec2(motion.pulseSize), motion.pulseSeconds, motion.pulses);
    if (motion.pause > 0) sequence.AppendInterval(motion.pause);
    if (carried)
        AppendCarry(sequence, hand, *carried, to, motion.moveSeconds, motion.moveEase);
    else
        AppendMove(sequence, hand, to, motion.moveSeconds, motion.moveEase);
    // An empty pauseThere takes `pause`, while one set to 0 means no wait at all.
    if (const float there = motion.pauseThere.value_or(motion.pause); there > 0) sequence.AppendInterval(there);
    AppendShrink(sequence, hand, motion.scaleSeconds, motion.shrinkEase);
}

}  // namespace games::effects
