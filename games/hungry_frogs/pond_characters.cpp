/*
 * Drives the pond's characters: beetles that wander about with a letter, the big frog that asks
 * for a letter and catches beetles, and a frog that dips when pressed. A catch runs on animation
 * events: CatchBeetle starts an animation, its "tongue" event leads to ShootTongue, and a wrong
 * beetle is returned on the "error" event by Spit. The flag _inAnimation spans that path and holds
 * off further catches and idle animations until it ends. Tween and spine callbacks capture handles
 * and check them, because they can run after their object is gone.
 */
#include "games/hungry_frogs/pond_characters.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>
#include <cmath>

namespace games::hungry_frogs {

void BeetleBehaviour::Fields(engine::FieldTable<BeetleBehaviour>& t) {
    t.Add("text", &BeetleBehaviour::_text).Required();
    t.Add("leftWing", &BeetleBehaviour::_leftWing).Required();
    t.Add("rightWing", &BeetleBehaviour::_rightWing).Required();
    t.Add("wingsRotationSpeed", &BeetleBehaviour::_wingsRotationSpeed);
    t.Add("topLeftFlyingZonaPosition", &BeetleBehaviour::_topLeftFlyingZonaPosition).Required();
    t.Add("bottomRightFlyingZonaPosition", &BeetleBehaviour::_bottomRightFlyingZonaPosition).Required();
    t.Add("collider", &BeetleBehaviour::_collider).Required();
    t.Add("sortingGroup", &BeetleBehaviour::_sortingGroup).Required();
}

// SetData, Hide and BringInFrontOf call this as well, so the authored position and draw order are
// read before any of them changes these. The flag keeps a later call from recording a moved
// beetle.
void BeetleBehaviour::OnStarted() {
    if (_started) return;
    _started = true;
    _startPosition = GetTransform().Position();
    _authoredDrawOrder = _sortingGroup->sort.order;
}

// Undoes what a round did to the beetle, such as the zero scale after being eaten or a raised draw
// order, so the same object can serve again.
void BeetleBehaviour::SetData(const std::string& letter) {
    OnStarted();
    _collider->SetEnabled(true);
    GetTransform().SetLocalScale(glm::vec3(1));
    GetTransform().SetPosition(_startPosition);
    _sortingGroup->sort.order = _authoredDrawOrder;
    StopMovement();
    _text->Label().SetText(letter);
    _currentLetter = letter;
}

void BeetleBehaviour::Hide() {
    OnStarted();
    StopMovement();
    _collider->SetEnabled(false);
    GetTransform().SetLocalScale(glm::vec3(0));
    GetTransform().SetPosition(_startPosition);
    _sortingGroup->sort.order = _authoredDrawOrder;
    _text->Label().SetText("");
    _currentLetter.clear();
}

// The scale test is what rules out an eaten beetle: the tongue shrinks it to zero but leaves its
// letter set.
bool BeetleBehaviour::IsVisible() const {
    return !_currentLetter.empty() && GetTransform().LocalScale() != glm::vec3(0);
}

// The offset follows the beetle's own down direction, so it turns with the beetle; when it is
// upside down, the point lies above its middle.
glm::vec3 BeetleBehaviour::FingerPoint() const {
    const auto& transform = GetTransform();
    return transform.Position() - transform.Up() * FingerBelowMiddle;
}

glm::vec3 BeetleBehaviour::RandomZonePoint() const {
    glm::vec3 topLeft = _topLeftFlyingZonaPosition->GetTransform().Position();
    glm::vec3 bottomRight = _bottomRightFlyingZonaPosition->GetTransform().Position();
    // The lower bound goes first on both axes, which for y is the bottom corner. Corners (-4, 3)
    // and (4, -1) give x from -4 to 4 and y from -1 to 3.
    return {foundation::PelloRandom::Range(topLeft.x, bottomRight.x),
            foundation::PelloRandom::Range(bottomRight.y, topLeft.y), 0};
}

void BeetleBehaviour::StartMoveToZone() {
    StopMovement();
    auto flight = foundation::TweenExtensions::DoMoveWithSpeed(GetTransform(), RandomZonePoint(), FlyInSpeed);
    engine::Handle<BeetleBehaviour> self(this);
    flight->OnComplete([self] {
        if (self.IsAlive()) self->MoveInsideZone();
    });
    _sequence = flight;
}

// Wandering is a chain: the end of each leg calls this method again for a new point and angle. It
// goes on until StopMovement drops the sequence or the beetle is gone.
void BeetleBehaviour::MoveInsideZone() {
    const int angle = foundation::PelloRandom::Range(MinTurnDegrees, MaxTurnDegrees);
    StopMovement();
    auto wander = engine::New<engine::Sequence>();
    wander->Append(foundation::TweenExtensions::DoMoveWithSpeed(GetTransform(), RandomZonePoint(), WanderSpeed))
        .Join(engine::DoRotate(GetTransform(), glm::vec3(0, 0, static_cast<float>(angle)), TurnSeconds));
    engine::Handle<BeetleBehaviour> self(this);
    wander->OnComplete([self] {
        if (self.IsAlive()) self->MoveInsideZone();
    });
    wander->SetTarget(Owner());
    // The wings advance at this same rate in Update.
    wander->SetStepRate(StepsPerSecond);
    _sequence = wander;
}

// Draws random points until one is at least `distance` away, keeping the farthest so far. For a
// distance of 3, draws at 1, 2.5, 2 and 3.4 leave best at 1, 2.5, 2.5 and 3.4, and the search
// stops there. If the tries run out, the farthest point found is used, even if it is too close. No
// further leg is chained, so the beetle rests where it lands.
void BeetleBehaviour::FlyClearOf(glm::vec3 point, float distance) {
    // Zone points have z 0, so the given point is flattened to compare distances in the plane.
    point.z = 0;
    glm::vec3 best = RandomZonePoint();
    for (int attempt = 1; attempt < ClearPointTries && glm::distance(best, point) < distance; ++attempt) {
        glm::vec3 candidate = RandomZonePoint();
        if (glm::distance(candidate, point) > glm::distance(best, point)) best = candidate;
    }
    StopMovement();
    auto flight = foundation::TweenExtensions::DoMoveWithSpeed(GetTransform(), best, FlyInSpeed);
    flight->SetTarget(Owner());
    _sequence = flight;
}

// The beetle's own movements are all kept in _sequence and each calls this before it starts, so
// two of them never pull at the position together.
void BeetleBehaviour::StopMovement() {
    if (_sequence) _sequence->Kill(false);
    _sequence = {};
}

void BeetleBehaviour::SetEnabledCollider(bool enabled) { _collider->SetEnabled(enabled); }

int BeetleBehaviour::DrawOrder() const { return _sortingGroup->sort.order; }

// The beetle rises just above the highest of the others and never sinks. With its own order 5 and
// others at 5 and 7, front becomes 6 and then 8; with its own order 9 it stays at 9. SetData and
// Hide bring the authored order back.
void BeetleBehaviour::BringInFrontOf(const std::vector<engine::Handle<BeetleBehaviour>>& beetles) {
    OnStarted();
    int front = DrawOrder();
    for (const auto& beetle : beetles)
        if (beetle && &beetle.Get() != this) front = std::max(front, beetle->DrawOrder() + 1);
    _sortingGroup->sort.order = front;
}

// Swings between 0 and max, not around 0: for max 40, sines of -1, 0 and 1 give 0, 20 and 40. A
// negative max mirrors the swing, which is how the right wing opposes the left.
float BeetleBehaviour::CalculateWingRotation(float max, float seconds, float speed) {
    return max / 2 + max / 2 * std::sin(seconds * speed);
}

void BeetleBehaviour::Update(const engine::FrameTime& time) {
    if (!_wingSteps.Advance(time.deltaTime, StepsPerSecond)) return;
    // The angle comes from the running time, not from a count of steps, so a skipped step doesn't
    // slow the wings.
    const auto seconds = static_cast<float>(time.time);
    _leftWing->GetTransform().SetLocalEulerAngles(
        glm::vec3(0, 0, CalculateWingRotation(2 * WingHalfSwing, seconds, _wingsRotationSpeed)));
    _rightWing->GetTransform().SetLocalEulerAngles(
        glm::vec3(0, 0, CalculateWingRotation(-2 * WingHalfSwing, seconds, _wingsRotationSpeed)));
}

void BigFrogBehaviour::Fields(engine::FieldTable<BigFrogBehaviour>& t) {
    t.Add("spine", &BigFrogBehaviour::_spine).Required();
    t.Add("bigFrogSoundAnimationsStorage", &BigFrogBehaviour::_bigFrogSoundAnimationsStorage).Required();
    t.Add("lineRenderer", &BigFrogBehaviour::_lineRenderer).Required();
    t.Add("text", &BigFrogBehaviour::_text).Required();
    t.Add("mouthPosition", &BigFrogBehaviour::_mouthPosition).Required();
    t.Add("lillyPad", &BigFrogBehaviour::_lillyPad).Required();
    t.Add("tongueWidth", &BigFrogBehaviour::_tongueWidth);
    t.Add("tongueColor", &BigFrogBehaviour::_tongueColor);
}

void BigFrogBehaviour::OnStarted() {
    // A second subscription would handle each spine event twice, so an existing one ends the call.
    if (_spineEvents) return;
    engine::Handle<BigFrogBehaviour> self(this);
    _spineEvents = _spine->State().EventFired.Add([self](engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
        if (self.IsAlive()) self->OnSpineEvent(entry, e);
    });
    _lineRenderer->SetEnabled(false);
}

void BigFrogBehaviour::OnDestroyed() {
    DetachIdleHandler();
    if (_spine && _spineEvents) _spine->State().EventFired.Remove(_spineEvents);
    if (_tongueSequence) _tongueSequence->Kill(false);
    if (_letterSpeechAnimationSequence) _letterSpeechAnimationSequence->Kill(false);
}

void BigFrogBehaviour::Initialize(engine::Handle<GamePartHost> host) { _host = host; }

// Returns the letter on the label, not _currentLetter. SetLetter changes the member at once but
// the label only after the old letter has shrunk, so the two differ for a moment.
const std::string& BigFrogBehaviour::CurrentLetter() const { return _text->Label().Text(); }

void BigFrogBehaviour::CatchBeetle(BeetleBehaviour& beetle) {
    if (_inAnimation) return;
    // Right or wrong is decided here and carried on by the choice of animation, whose name
    // OnSpineEvent reads when the tongue comes out.
    const bool right = beetle.CurrentLetter() == CurrentLetter();
    if (right)
        _host->Vibrate();
    else
        _host->VibrateError();
    beetle.SetEnabledCollider(false);
    _beetleTarget = &beetle;
    _inAnimation = true;
    DetachIdleHandler();
    _spine->State().SetAnimation(0, right ? EatAnimation : ErrorAnimation, false)->timeScale = CatchTimeScale;
}

void BigFrogBehaviour::OnSpineEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
    if (!event.data) return;
    // These strings must match the event names in the skeleton letter for letter; an event with
    // another name is ignored.
    const std::string& name = event.data->name;
    if (name == "tongue") {
        if (entry.AnimationName() == EatAnimation) ShootTongue(true);
        if (entry.AnimationName() == ErrorAnimation) ShootTongue(false);
    } else if (name == "error") {
        Spit();
    } else if (name == "ribbit_big_frog") {
        _host->PlayEffect(_ribbitSounds.Get());
    } else if (name == "big_frog_junp") {
        _host->PlayEffect(HungryFrogsAudioEnum::Diving_in_water);
    }
}

void BigFrogBehaviour::SetTongueEnd(glm::vec3 point) {
    auto& transform = _lineRenderer->GetTransform();
    // The line is drawn in the renderer's local space, so both world points are converted. The
    // mouth is read anew on each call, so the tongue's root follows the animated head.
    glm::vec3 mouth = transform.InverseTransformPoint(_mouthPosition->GetTransform().Position());
    glm::vec3 end = transform.InverseTransformPoint(point);
    engine::LineStyle style;
    style.width = _tongueWidth;
    style.color = _tongueColor;
    _lineRenderer->SetLine({glm::vec2(mouth), glm::vec2(end)}, style);
}

void BigFrogBehaviour::ShootTongue(bool right) {
    if (!_beetleTarget) return;
    _inAnimation = true;
    _lineRenderer->SetEnabled(true);
    engine::Handle<BigFrogBehaviour> self(this);
    engine::Handle<BeetleBehaviour> beetle = _beetleTarget;
    const glm::vec3 mouth = _mouthPosition->GetTransform().Position();
    SetTongueEnd(mouth);
    // The way out and the way back both move this one value. The lambdas own it together, since
    // they run long after this method has returned.
    auto point = std::make_shared<glm::vec3>(mouth);
    auto setPoint = [self, point](glm::vec3 value) {
        *point = value;
        if (self) self->SetTongueEnd(value);
    };
    auto getPoint = [point] { return *point; };
    auto tongue = engine::New<engine::Sequence>();
    tongue->Append(engine::Tween::To(getPoint, setPoint, beetle->GetTransform().Position(), TongueOutSeconds))
        .AppendCallback([self, beetle] {
            if (!self || !beetle) return;
            // The beetle may wander on until the tongue is out; the place where it is stopped is
            // kept for Spit to return it to.
            self->_startBeetleTargetPosition = beetle->GetTransform().Position();
            beetle->StopMovement();
        })
        .AppendInterval(TongueHoldSeconds)
        .AppendCallback([self] {
            if (self) self->_host->PlayEffect(HungryFrogsAudioEnum::Swallow);
        })
        .Append(engine::Tween::To(
            getPoint,
            [setPoint, beetle](glm::vec3 value) {
                setPoint(value);
                // On the way back the beetle rides on the tip of the tongue while it shrinks.
                if (beetle) beetle->GetTransform().SetPosition(value);
            },
            mouth, TongueBackSeconds))
        .Join(engine::DoScale(beetle->GetTransform(), glm::vec3(0), BeetleShrinkSeconds));
    tongue->OnComplete([self, beetle, right] {
        if (!self) return;
        self->_lineRenderer->SetEnabled(false);
        // After a wrong beetle _inAnimation stays set, because the catch isn't over until Spit has
        // returned it.
        if (!right) return;
        // Cleared first, because PlayIdleAnimations does nothing while it is set, and so that
        // listeners of _ateRightBeetle find the frog free.
        self->_inAnimation = false;
        self->PlayIdleAnimations();
        if (beetle) self->_ateRightBeetle.Raise(beetle.TryGet());
    });
    tongue->SetTarget(Owner());
    _tongueSequence = tongue;
}

// Depends on ShootTongue having run before, which shrank the beetle and recorded the place it now
// jumps back to.
void BigFrogBehaviour::Spit() {
    if (!_beetleTarget) return;
    _host->PlayEffect(HungryFrogsAudioEnum::Mistake_2);
    engine::Handle<BeetleBehaviour> beetle = _beetleTarget;
    auto& transform = beetle->GetTransform();
    auto spit = engine::New<engine::Sequence>();
    spit->Append(engine::DoScale(transform, glm::vec3(1), SpitSeconds))
        .Join(engine::DoJump(transform, _startBeetleTargetPosition, 1, 1, SpitSeconds));
    engine::Handle<BigFrogBehaviour> self(this);
    spit->OnComplete([self, beetle] {
        // The beetle is handled before the check of the frog, so it becomes tappable and wanders
        // again even if the frog is gone. Its collider stays off until it has landed.
        if (beetle) {
            beetle->SetEnabledCollider(true);
            beetle->MoveInsideZone();
        }
        if (!self) return;
        self->_inAnimation = false;
        self->PlayIdleAnimations();
    });
    spit->SetTarget(Owner());
    _tongueSequence = spit;
}

void BigFrogBehaviour::SetLetter(const std::string& letter, HungryFrogsAudioEnum sound) {
    // Must come before _inAnimation is set, or it would return without playing anything.
    PlayIdleAnimations();
    _currentLetter = letter;
    _inAnimation = true;
    auto& text = _text->GetTransform();
    auto show = engine::New<engine::Sequence>();
    engine::Handle<BigFrogBehaviour> self(this);
    // The letter shown shrinks away before the next grows; where none shows (the round's first),
    // the new one grows at once, so that the child sees what the frog wants as it is asked.
    if (text.LocalScale().x > 0)
        show->Append(engine::DoScale(text, glm::vec3(0), LetterFadeSeconds)).AppendInterval(LetterGapSeconds);
    show->AppendCallback([self] {
            if (self) self->_text->Label().SetText(self->_currentLetter);
        })
        .Append(engine::DoScale(text, glm::vec3(1), LetterFadeSeconds))
        .AppendCallback([self, sound] {
            if (self) self->LetterSpeechAnimation(sound);
        });
    show->SetTarget(Owner());
    // An earlier sequence left running would say its own sound and clear _inAnimation in the
    // middle of this one.
    if (_letterSpeechAnimationSequence) _letterSpeechAnimationSequence->Kill(false);
    _letterSpeechAnimationSequence = show;
}

// Says the letter twice, SpeechGapSeconds apart. The frog is free for taps as soon as the second
// saying starts, not when it ends.
engine::Ref<engine::Sequence> BigFrogBehaviour::LetterSpeechAnimation(HungryFrogsAudioEnum sound) {
    _inAnimation = true;
    if (_letterSpeechAnimationSequence) _letterSpeechAnimationSequence->Kill(false);
    engine::Handle<BigFrogBehaviour> self(this);
    auto speech = engine::New<engine::Sequence>();
    speech
        ->AppendCallback([self, sound] {
            if (self) self->SayLetter(sound);
        })
        .AppendInterval(SpeechGapSeconds)
        .AppendCallback([self, sound] {
            if (!self) return;
            self->SayLetter(sound);
            self->_inAnimation = false;
        });
    speech->SetTarget(Owner());
    _letterSpeechAnimationSequence = speech;
    return speech;
}

void BigFrogBehaviour::SayLetter(HungryFrogsAudioEnum sound) {
    // The mouth animation is chosen by _currentLetter and the voice by `sound`, so the caller has
    // to pass a sound that belongs to the letter set.
    const std::string& animation = _bigFrogSoundAnimationsStorage->GetAnimationNameForLetter(_currentLetter);
    DetachIdleHandler();
    auto entry = _spine->State().SetAnimation(0, animation, false);
    engine::Handle<BigFrogBehaviour> self(this);
    _idleAnimation = entry;
    _idleAnimationCompleteHandler = entry->Completed.Add([self](engine::TrackEntry&) {
        if (self.IsAlive()) self->PlayIdleAnimations();
    });
    _host->PlayVoice(sound);
}

// Only the scale changes: the label keeps its text, so CurrentLetter still returns the letter. The
// next SetLetter finds the scale at zero and skips the shrinking.
void BigFrogBehaviour::HideLetter() { engine::DoScale(_text->GetTransform(), glm::vec3(0), LetterFadeSeconds); }

void BigFrogBehaviour::PlayEndAnimation() {
    engine::DoScale(_lillyPad->GetTransform(), glm::vec3(0), LilyShrinkSeconds)->SetEase(engine::Ease::InQuint);
    DetachIdleHandler();
    // Stays set after the jump, so the frog takes no beetle until Reset or the next spoken letter
    // clears it.
    _inAnimation = true;
    _spine->State().SetAnimation(0, JumpAnimation, false);
}

void BigFrogBehaviour::Reset() {
    _text->GetTransform().SetLocalScale(glm::vec3(0));
    _lillyPad->GetTransform().SetLocalScale(glm::vec3(LilyPadScale));
    _inAnimation = false;
    _beetleTarget = {};
    DetachIdleHandler();
    // A mix duration of 0 cuts straight to the idle pose without blending from the jump. No
    // completion handler is added, so the chain of idles starts with a later PlayIdleAnimations.
    _spine->State().SetAnimation(0, _idleAnimations.Get(), false)->mixDuration = 0;
}

// Each idle plays once, and its completion calls this again for the next one. A catch or speech in
// progress breaks the chain, and the code that ends it has to start the chain again.
void BigFrogBehaviour::PlayIdleAnimations() {
    if (_inAnimation) return;
    DetachIdleHandler();
    _idleAnimation = _spine->State().SetAnimation(0, _idleAnimations.Get(), false);
    engine::Handle<BigFrogBehaviour> self(this);
    _idleAnimationCompleteHandler = _idleAnimation->Completed.Add([self](engine::TrackEntry&) {
        if (self.IsAlive()) self->PlayIdleAnimations();
    });
}

// Must run before _idleAnimation is overwritten, because the handler can be removed only through
// the entry it was added to.
void BigFrogBehaviour::DetachIdleHandler() {
    if (_idleAnimation && _idleAnimationCompleteHandler)
        _idleAnimation->Completed.Remove(_idleAnimationCompleteHandler);
    _idleAnimationCompleteHandler = 0;
    _idleAnimation = {};
}

void DippingFrogBehaviour::Fields(engine::FieldTable<DippingFrogBehaviour>& t) {
    t.Add("spine", &DippingFrogBehaviour::_spine).Required();
    t.Add("meshRenderer", &DippingFrogBehaviour::_meshRenderer).Required();
    t.Add("boxCollider2D", &DippingFrogBehaviour::_boxCollider2D).Required();
}

void DippingFrogBehaviour::OnStarted() {
    if (_subscribed) return;
    _subscribed = true;
    _boxCollider2D->SetEnabled(false);
    _meshRenderer->SetEnabled(false);
    engine::Handle<DippingFrogBehaviour> self(this);
    _spineEvents = _spine->State().EventFired.Add([self](engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
        if (self.IsAlive()) self->OnSpineEvent(entry, e);
    });
}

void DippingFrogBehaviour::OnDestroyed() {
    Complete();
    if (_spine && _spineEvents) _spine->State().EventFired.Remove(_spineEvents);
    _spineEvents = 0;
}

void DippingFrogBehaviour::Show() {
    _meshRenderer->SetEnabled(true);
    auto entry = _spine->State().SetAnimation(0, FrogEntryAnimation, false);
    entry->mixDuration = 0;
    engine::Handle<DippingFrogBehaviour> self(this);
    entry->Completed.Add([self](engine::TrackEntry&) {
        if (!self.IsAlive()) return;
        // Showing the frog again while it idles would otherwise leave two loops setting animations
        // on the same track.
        self->StopIdleLoop();
        self->_idleLoop = self->IdleLoopAsync();
        self->_idleLoop.Forget();
        // Presses count only from here on, once the frog has fully surfaced.
        self->_boxCollider2D->SetEnabled(true);
    });
}

// Nothing inside ends this loop, so code that plays another animation has to call StopIdleLoop
// first, or the next idle would replace it.
engine::Task<> DippingFrogBehaviour::IdleLoopAsync() {
    while (true) {
        auto entry = _spine->State().SetAnimation(0, _idleAnimations.Get(), false);
        co_await engine::Delay(entry->Duration());
    }
}

void DippingFrogBehaviour::StopIdleLoop() {
    if (_idleLoop.IsValid() && !_idleLoop.IsDone()) _idleLoop.Cancel();
    _idleLoop = {};
}

void DippingFrogBehaviour::OnPressDown() {
    // The collider doubles as the state: it is on from the end of the entry animation until a
    // press, Hide or Complete, so a second press during the dip does nothing.
    if (!_boxCollider2D->Enabled()) return;
    StopIdleLoop();
    _clicked.Raise();
    _boxCollider2D->SetEnabled(false);
    _spine->State().SetAnimation(0, FrogDippingAnimation, false);
}

void DippingFrogBehaviour::Hide() {
    StopIdleLoop();
    _boxCollider2D->SetEnabled(false);
    auto entry = _spine->State().SetAnimation(0, FrogDippingAnimation, false);
    entry->mixDuration = 0;
    // Jumping to the end of the dip, with no mixing, puts the frog under water at once, where
    // Complete lets the dip be seen.
    entry->SetTrackTime(entry->Duration());
}

// The croaks stay heard: the frog surfaces again in the next level.
void DippingFrogBehaviour::Complete() {
    StopIdleLoop();
    _audioStream.Stop();
    // OnDestroyed calls this too, when the collider or the spine may already be gone, hence the
    // checks.
    if (_boxCollider2D) _boxCollider2D->SetEnabled(false);
    if (_spine) _spine->State().SetAnimation(0, FrogDippingAnimation, false);
}

void DippingFrogBehaviour::OnSpineEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    // Each croak replaces the stored stream, so Complete stops the latest one.
    if (event.data && event.data->name == "ribbit" && _host) _audioStream = _host->PlayEffect(_ribbitSounds.Get());
}

}  // namespace games::hungry_frogs
