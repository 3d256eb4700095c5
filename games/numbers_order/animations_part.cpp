/*
 * Runs the reward scene as a chain of coroutines: number clouds merge, a hand hint plays, the big
 * cloud is waited for, and the sky clears. The big cloud runs its own smaller routines for the
 * untouched countdown, touched shower, time limit and shrink, which all lead to one ending that
 * raises its completion event. The scene listens to that event through a completion source and
 * forwards finger input to the cloud by raycast. Initialize must come before StartAnimation, since
 * the routine uses the host, and Reset restores the gray starting state for another run.
 */
#include "games/numbers_order/animations_part.hpp"

#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/numbers_order/numbers_order_enums.hpp"
#include "ui/tools/state_button.hpp"

namespace games::numbers_order {

namespace {

// Angles in degrees for a rainbow arc: turned half round about z while folded, unturned once
// shown.
constexpr glm::vec3 Folded{0, 0, 180};
constexpr glm::vec3 Unfolded{0, 0, 0};

// glm builds a quaternion from Euler angles in radians, so the degrees are converted first.
glm::quat Euler(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }

}  // namespace

// --- the big cloud ---

void SmilingCloudBehaviour::Fields(engine::FieldTable<SmilingCloudBehaviour>& t) {
    t.Add("skeletonAnimation", &SmilingCloudBehaviour::_skeletonAnimation).Required();
    t.Add("boxCollider", &SmilingCloudBehaviour::_boxCollider).Required();
}

// Remembers the pose that Reset restores. The skeleton's scale is kept apart from the object's
// because DisappearAsync shrinks the skeleton, while SkipAnimation zeroes the object itself.
void SmilingCloudBehaviour::OnCreated() {
    _startPosition = GetTransform().Position();
    _startScale = GetTransform().LocalScale();
    _skeletonStartScale = _skeletonAnimation->GetTransform().LocalScale();
}

void SmilingCloudBehaviour::OnDestroyed() {
    Stop(_touchedShower);
    Stop(_untouchedCountdown);
    Stop(_touchedLimit);
    Stop(_disappear);
    StopSounds();
}

// Cancels only a routine still under way, then empties the handle. The emptying matters for
// finished routines too: EndCloud takes a valid _disappear as a sign that the ending has already
// begun.
void SmilingCloudBehaviour::Stop(engine::Task<>& routine) {
    if (routine.IsValid() && !routine.IsDone()) routine.Cancel();
    routine = {};
}

void SmilingCloudBehaviour::Initialize(engine::Handle<GamePartHost> host) { _host = host; }

void SmilingCloudBehaviour::Reset() {
    _isCloudMoved = false;
    _isCloudAnimationStarted = false;
    _cloudDisappear = false;
    _touchedShowerHandle = false;
    // The untouched countdown switches the collider off when it plays the shower by itself, so it
    // has to be switched on again here.
    _boxCollider->SetEnabled(true);
    _skeletonAnimation->State().SetAnimation(0, FirstCloudIdleAnimation, true);
    GetTransform().SetPosition(_startPosition);
    GetTransform().SetLocalScale(_startScale);
    // The shrink-away scales the skeleton: the next level's cloud is whole again.
    _skeletonAnimation->GetTransform().SetLocalScale(_skeletonStartScale);
    Stop(_touchedShower);
    Stop(_untouchedCountdown);
    Stop(_touchedLimit);
    Stop(_disappear);
    StopSounds();
}

void SmilingCloudBehaviour::StartAnimationCountdown() {
    // The cloud can be touched while the hand hint is still playing; a shower begun that way must
    // not get an automatic one on top of it.
    if (_isCloudAnimationStarted) return;
    _untouchedCountdown = UntouchedCountdownAsync();
    _untouchedCountdown.Forget();
}

// Hides the cloud at once by zeroing its object's scale. The completion event is raised here as
// well, so the caller must already have cancelled whatever waits on it, as OnSkipAnimationClicked
// does with the scene routine.
void SmilingCloudBehaviour::SkipAnimation() {
    StopSounds();
    _animationCompleted.Raise();
    GetTransform().SetLocalScale(glm::vec3(0));
    Stop(_touchedShower);
    Stop(_untouchedCountdown);
    Stop(_touchedLimit);
}

void SmilingCloudBehaviour::PlayWithoutBlending(const char* animation, bool loop) {
    // A zero mix duration cuts straight to the new animation instead of blending from the previous
    // one.
    _skeletonAnimation->State().SetAnimation(0, animation, loop)->mixDuration = 0;
    _skeletonAnimation->Refresh();
}

// Restarts both sounds together, stopping the held pair first so that they never overlap. A
// touched shower loops them until StopSounds is called at the end of the shrink; an untouched one
// plays them once. Without a host the cloud stays silent, and a sound that did not start is
// skipped.
void SmilingCloudBehaviour::PlayShowerSounds(bool loop) {
    StopSounds();
    if (!_host) return;
    _laughSound = _host->PlayEffect(NumbersOrderAudioEnum::Laughter_1);
    _cloudShowerSound = _host->PlayEffect(NumbersOrderAudioEnum::Shower_0);
    if (_laughSound) _laughSound->SetLoop(loop);
    if (_cloudShowerSound) _cloudShowerSound->SetLoop(loop);
}

void SmilingCloudBehaviour::StopSounds() {
    _laughSound.Stop();
    _cloudShowerSound.Stop();
}

// The ending for a cloud nobody touches: after 3 s it showers by itself and goes. The collider is
// off from then on, so a late finger cannot start a second shower over this one.
engine::Task<> SmilingCloudBehaviour::UntouchedCountdownAsync() {
    co_await engine::Delay(UntouchedCountdown);
    _boxCollider->SetEnabled(false);
    PlayShowerSounds(false);
    co_await _skeletonAnimation->PlayAsync(0, CloudTransformAnimation);
    PlayWithoutBlending(SecondCloudIdleAnimation, false);
    EndCloud();
}

// Any touch cancels the countdown, so from here on the child decides how the cloud ends. The first
// touch starts the shower. A later one, as long as the cloud has not vanished, cuts the shower
// short and leaves the cloud in its looping idle. Once it has vanished, a touch does nothing more.
void SmilingCloudBehaviour::OnFingerDown() {
    Stop(_untouchedCountdown);
    if (!_isCloudAnimationStarted) {
        _touchedShowerHandle = true;
        _touchedShower = TouchedShowerAsync();
        _touchedShower.Forget();
    } else if (!_cloudDisappear) {
        Stop(_touchedShower);
        PlayWithoutBlending(SecondCloudIdleAnimation, true);
        // A touch that stops the shower before it came to the limit would leave nothing to end the
        // cloud but a drag: the limit ends it, however often the child taps.
        StartTouchedLimit();
    }
}

void SmilingCloudBehaviour::StartTouchedLimit() {
    // A limit already running is kept, so taps cannot push the end back: if it starts at 2 s, a
    // tap at 9 s still leaves the end at 12 s.
    if (_touchedLimit.IsValid() && !_touchedLimit.IsDone()) return;
    _touchedLimit = TouchedLimitAsync();
    _touchedLimit.Forget();
}

engine::Task<> SmilingCloudBehaviour::TouchedShowerAsync() {
    PlayShowerSounds(true);
    // Set before the first wait, so that a second touch during the transform animation is taken as
    // a later touch and not as a new start.
    _isCloudAnimationStarted = true;
    co_await _skeletonAnimation->PlayAsync(0, CloudTransformAnimation);
    StartTouchedLimit();
    // A dragged cloud idles in a loop until the finger lifts or the limit runs out. One that was
    // not dragged ends right away, and EndCloud stops the limit started just above.
    if (_isCloudMoved) {
        PlayWithoutBlending(SecondCloudIdleAnimation, true);
    } else {
        PlayWithoutBlending(SecondCloudIdleAnimation, false);
        EndCloud();
    }
    _touchedShowerHandle = false;
}

engine::Task<> SmilingCloudBehaviour::TouchedLimitAsync() {
    co_await engine::Delay(TouchedLimit);
    // The limit ends the cloud itself: it lets go of its own handle rather than being stopped.
    _touchedLimit = {};
    // A skeleton already at scale zero has had its ending, so there is nothing left to end.
    if (_skeletonAnimation->GetTransform().LocalScale() == glm::vec3(0)) co_return;
    Stop(_touchedShower);
    EndCloud();
}

// Subscribe measures the offset from the cloud's position to the ray's origin, so adding it puts
// the cloud right under the finger, at z 0. With the cloud at x 1 and the ray at x 1.5, the offset
// is 0.5 and the cloud lands at 1.5.
void SmilingCloudBehaviour::OnDrag(glm::vec3 offset) {
    _isCloudMoved = true;
    GetTransform().SetPosition(GetTransform().Position() + offset);
}

void SmilingCloudBehaviour::OnFingerUp() {
    // Lifting after a drag always ends the cloud. Without a drag it does so only when the shower
    // has run to its end, so a quick tap lets the shower play on.
    if (_isCloudMoved || (_isCloudAnimationStarted && !_touchedShowerHandle)) EndCloud();
}

// The common way out for the countdown, shower, limit and finger lift. Several of them can arrive
// for one cloud; the first starts the shrink and the others find _disappear valid, even after it
// has finished, until Reset empties it.
void SmilingCloudBehaviour::EndCloud() {
    Stop(_touchedLimit);
    if (_disappear.IsValid()) return;
    _disappear = DisappearAsync();
    _disappear.Forget();
}

// Takes 0.9 s in all: a 0.5 s pause and a 0.4 s shrink, with the sounds running throughout. The
// flag is set before the event is raised, so a listener that asks HasDisappeared gets the final
// answer.
engine::Task<> SmilingCloudBehaviour::DisappearAsync() {
    co_await engine::Delay(DisappearDelay);
    auto shrink = engine::DoScale(_skeletonAnimation->GetTransform(), glm::vec3(0), DisappearSeconds);
    shrink->SetTarget(Owner());
    co_await *shrink;
    _cloudDisappear = true;
    StopSounds();
    _animationCompleted.Raise();
}

// --- the scene ---

void AnimationsPart::Fields(engine::FieldTable<AnimationsPart>& t) {
    t.Add("cloudsWithNumbers", &AnimationsPart::_cloudsWithNumbers).Required();
    t.Add("cloud", &AnimationsPart::_cloud).Required();
    t.Add("sun", &AnimationsPart::_sun).Required();
    // Not marked as required, like the two sky colors below: the header gives each of them a
    // default.
    t.Add("sunScale", &AnimationsPart::_sunScale);
    t.Add("greenBird", &AnimationsPart::_greenBird).Required();
    t.Add("yellowBird", &AnimationsPart::_yellowBird).Required();
    t.Add("pinkBird", &AnimationsPart::_pinkBird).Required();
    t.Add("rainbow", &AnimationsPart::_rainbow).Required();
    t.Add("cloudsGatherPoint", &AnimationsPart::_cloudsGatherPoint).Required();
    t.Add("skyBgRenderer", &AnimationsPart::_skyBgRenderer).Required();
    t.Add("graySkyColor", &AnimationsPart::_graySkyColor);
    t.Add("lightSkyColor", &AnimationsPart::_lightSkyColor);
    t.Add("helper", &AnimationsPart::_helper).Required();
    t.Add("skyJoinParticles", &AnimationsPart::_skyJoinParticles).Required();
    t.Add("skipButton", &AnimationsPart::_skipButton).Required();
}

void AnimationsPart::OnCreated() {
    _yellowBirdStartPosition = _yellowBird->GetTransform().Position();
    _greenBirdStartPosition = _greenBird->GetTransform().Position();
    _pinkBirdStartPosition = _pinkBird->GetTransform().Position();
    _skipListener = _skipButton->OnClicked.Add(this, &AnimationsPart::OnSkipAnimationClicked);
}

void AnimationsPart::OnDestroyed() {
    // The button may be destroyed before this component, so the listener is removed only if it is
    // still there.
    if (auto* button = _skipButton.TryGet()) button->OnClicked.Remove(_skipListener);
    Unsubscribe();
    for (auto& sound : _animationSounds) sound.Stop();
}

engine::SceneObject& AnimationsPart::SkipButtonObject() const { return _skipButton->Owner(); }

// An exact comparison: a color halfway through the fade does not count as clear.
bool AnimationsPart::IsSkyClear() const { return _skyBgRenderer->Color() == _lightSkyColor; }

void AnimationsPart::Initialize(engine::Handle<GamePartHost> host) { _host = host; }

// Grows the button from the zero scale that Reset gave it. Storing the routine is what makes
// IsRunning true, and a skip click is ignored without that.
void AnimationsPart::StartAnimation() {
    // The skip button belongs to the scene: it shows while the scene runs.
    _skipButton->SetInteractable(true);
    auto show = engine::DoScale(_skipButton->GetTransform(), glm::vec3(1), SkipShrinkSeconds);
    show->SetTarget(_skipButton->Owner());
    _sceneRoutine = SceneRoutineAsync();
    _sceneRoutine.Forget();
}

void AnimationsPart::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    auto& input = _host->Input();
    engine::Handle<AnimationsPart> self(this);
    // The order down, up, drag is relied on by Unsubscribe, which removes the listeners by index.
    // Each one holds a handle to this component and does nothing once it is gone.
    _inputListeners = {
        input.FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
            if (!self || !hit2D.HasObject()) return;
            if (auto* cloud = hit2D.Object->GetComponent<SmilingCloudBehaviour>()) {
                self->KillHandHint();
                cloud->OnFingerDown();
            }
        }),
        input.FingerUp().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
            if (!self || !hit2D.HasObject()) return;
            if (auto* cloud = hit2D.Object->GetComponent<SmilingCloudBehaviour>()) cloud->OnFingerUp();
        }),
        input.Drag().Add([self](float, GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
            if (!self || !hit2D.HasObject()) return;
            if (auto* cloud = hit2D.Object->GetComponent<SmilingCloudBehaviour>())
                cloud->OnDrag(glm::vec3(ray.origin.x, ray.origin.y, 0) - hit2D.Object->GetTransform().Position());
        }),
    };
    _cloudListener = _cloud->AnimationCompleted().Add(this, &AnimationsPart::OnCloudCompleted);
}

// Called by both Reset and OnDestroyed, so the flag turns a second call into a no-op. The host and
// the cloud are checked because either may be gone by then.
void AnimationsPart::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (_host && _inputListeners.size() == 3) {
        auto& input = _host->Input();
        input.FingerDown().Remove(_inputListeners[0]);
        input.FingerUp().Remove(_inputListeners[1]);
        input.Drag().Remove(_inputListeners[2]);
    }
    _inputListeners.clear();
    if (auto* cloud = _cloud.TryGet()) cloud->AnimationCompleted().Remove(_cloudListener);
}

void AnimationsPart::OnCloudCompleted() { _cloudAnimationCompletionSource.TrySetResult(); }

// Input is subscribed before the first delay so that the cloud answers touches during the hand
// hint.
engine::Task<> AnimationsPart::SceneRoutineAsync() {
    _cloud->Initialize(_host);
    Subscribe();
    co_await engine::Delay(StartDelay);
    co_await CloudsMergeAsync();
    co_await HandHintAsync();
    _cloud->StartAnimationCountdown();
    _cloudAnimationCompletionSource = engine::CompletionSource<>();
    // The cloud may have been touched and have vanished during the hint, with its event raised
    // before this source existed. Without this check the scene would wait forever.
    if (_cloud->HasDisappeared()) _cloudAnimationCompletionSource.TrySetResult();
    co_await _cloudAnimationCompletionSource.GetTask();
    co_await ClearSkyAsync();
    HideSkipButton();
    co_await engine::Delay(EndDelay);
    _animationCompleted.Raise();
}

// Timeline of the sequence: the number clouds fly in from 0 to 1 s and shrink from 1 to 1.45 s; at
// 1.5 s the particles and the sound start, and the big cloud grows until 2 s. Input is locked
// throughout, and the flag records that this scene holds the lock, so that a skip can release it.
engine::Task<> AnimationsPart::CloudsMergeAsync() {
    _host->Input().SetIsLock(true);
    _inputLockedByScene = true;
    _host->PlayEffect(NumbersOrderAudioEnum::Adding_1);
    const glm::vec3 gather = _cloudsGatherPoint->GetTransform().Position();
    _cloud->GetTransform().SetPosition(gather);
    auto sequence = engine::New<engine::Sequence>();
    for (const auto& cloud : _cloudsWithNumbers)
        sequence->Join(engine::DoMove(cloud->GetTransform(), gather, GatherSeconds));
    for (const auto& cloud : _cloudsWithNumbers)
        sequence->Insert(GatherSeconds, engine::DoScale(cloud->GetTransform(), glm::vec3(0), CloudsShrinkSeconds));
    engine::Handle<AnimationsPart> self(this);
    sequence->InsertCallback(GatherSeconds + JoinAfterArrival, [self] {
        if (!self) return;
        self->_skyJoinParticles->Owner().SetActive(true);
        self->_skyJoinParticles->Play();
        // The sound is held so that a skip or the destruction of the scene can stop it.
        if (auto stream = self->_host->PlayEffect(NumbersOrderAudioEnum::Emotion_ta_ta_ta))
            self->_animationSounds.emplace_back(stream);
    });
    sequence->Insert(GatherSeconds + JoinAfterArrival,
                     engine::DoScale(_cloud->GetTransform(), glm::vec3(1), BigCloudGrowSeconds));
    sequence->SetTarget(Owner());
    co_await *sequence;
    _host->Input().SetIsLock(false);
    _inputLockedByScene = false;
}

engine::Task<> AnimationsPart::HandHintAsync() {
    auto& hand = _helper->GetTransform();
    hand.SetPosition(_cloudsGatherPoint->GetTransform().Position());
    hand.SetLocalScale(glm::vec3(1));
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendPress(*sequence, hand, glm::vec2(HandPulse), HandPulseSeconds, HandPulses);
    effects::HintHand::AppendMove(*sequence, hand, HandDragTarget, HandMoveSeconds);
    sequence->SetTarget(*_helper);
    // Kept while the hint runs so that a touch on the cloud or a skip can kill it through
    // KillHandHint.
    _helperSequence = sequence;
    co_await *sequence;
    _helperSequence = {};
    hand.SetLocalScale(glm::vec3(0));
}

void AnimationsPart::KillHandHint() {
    if (_helperSequence) _helperSequence->Kill();
    _helperSequence = {};
}

engine::Task<> AnimationsPart::ClearSkyAsync() {
    auto sequence = engine::New<engine::Sequence>();
    // The rainbow and the sun are joined to this color fade, so all three run side by side and
    // finish together after 1 s.
    sequence->Append(engine::DoColor(*_skyBgRenderer, _lightSkyColor, ClearSkySeconds));
    for (const auto& arc : _rainbow)
        sequence->Join(engine::DoLocalRotate(arc->GetTransform(), Unfolded, ClearSkySeconds));
    sequence->Join(engine::DoScale(_sun->GetTransform(), glm::vec3(_sunScale), ClearSkySeconds));
    sequence->SetTarget(Owner());
    _sun->State().SetAnimation(0, SunIdleAnimation, true);
    co_await *sequence;
}

// Sets at once what ClearSkyAsync tweens to, and also puts the birds at their start positions. A
// change to the final look has to be made in both.
void AnimationsPart::ShowClearSky() {
    _skyBgRenderer->SetColor(_lightSkyColor);
    for (const auto& arc : _rainbow) arc->GetTransform().SetLocalRotation(Euler(Unfolded));
    _sun->State().SetAnimation(0, SunIdleAnimation, true);
    _sun->GetTransform().SetLocalScale(glm::vec3(_sunScale));
    _yellowBird->GetTransform().SetPosition(_yellowBirdStartPosition);
    _greenBird->GetTransform().SetPosition(_greenBirdStartPosition);
    _pinkBird->GetTransform().SetPosition(_pinkBirdStartPosition);
}

void AnimationsPart::HideSkipButton() {
    // Disabled before the shrink, so the button takes no click during the 0.5 s it is still
    // visible.
    _skipButton->SetInteractable(false);
    auto shrink = engine::DoScale(_skipButton->GetTransform(), glm::vec3(0), SkipShrinkSeconds);
    shrink->SetTarget(_skipButton->Owner());
}

void AnimationsPart::OnSkipAnimationClicked() {
    if (!IsRunning()) return;
    HideSkipButton();
    // The routine has to be cancelled before the cloud is skipped: the cloud raises its completion
    // event there, and a routine still waiting on it would go on to clear the sky and raise this
    // part's event a second time.
    _sceneRoutine.Cancel();
    _sceneRoutine = {};
    KillHandHint();
    _helper->GetTransform().SetLocalScale(glm::vec3(0));
    // A skip during the clouds' merge stops it between its lock and unlock of the input.
    if (_inputLockedByScene) {
        _host->Input().SetIsLock(false);
        _inputLockedByScene = false;
    }
    for (auto& sound : _animationSounds) sound.Stop();
    _cloud->SkipAnimation();
    ShowClearSky();
    _animationCompleted.Raise();
}

// Puts back the opening look: gray sky, folded rainbow, no sun and no skip button. Dropping the
// listeners here also lets the next run subscribe afresh, as Subscribe does nothing while the flag
// is set.
void AnimationsPart::Reset() {
    _skipButton->GetTransform().SetLocalScale(glm::vec3(0));
    _skyBgRenderer->SetColor(_graySkyColor);
    _yellowBird->GetTransform().SetPosition(_yellowBirdStartPosition);
    _greenBird->GetTransform().SetPosition(_greenBirdStartPosition);
    _pinkBird->GetTransform().SetPosition(_pinkBirdStartPosition);
    _sun->GetTransform().SetLocalScale(glm::vec3(0));
    _cloud->Reset();
    for (const auto& arc : _rainbow) arc->GetTransform().SetLocalRotation(Euler(Folded));
    Unsubscribe();
}

}  // namespace games::numbers_order
