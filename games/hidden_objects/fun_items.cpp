/*
 * Runs the tap reactions of the field's props and the win overlay. Act starts a prop's show,
 * driven by a countdown in Update, a tween sequence or a skeleton animation. The crown and the
 * mummy become touchable again by themselves when their show ends, while the skeleton, statue and
 * uniform wait for Activate, with Reset putting their look back. The dinosaur world's controller
 * has no show of its own and only passes events from one prop to another. Tweens and listeners
 * tied to an object are dropped in its OnDestroyed.
 */
#include "games/hidden_objects/fun_items.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"

#include <algorithm>

namespace games::hidden_objects {
namespace {

// A handle without a live object is skipped, so a prop may lack one of its pictures.
void ShowObject(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (auto* live = object.TryGet()) live->SetActive(shown);
}

// Takes the reference itself in order to clear it: a second call, as when OnDestroyed follows
// Reset, finds null and does nothing.
void KillTween(engine::Ref<engine::Tween>& tween) {
    if (tween) tween->Kill();
    tween = nullptr;
}

// The result is typed as a Tween to fit the props' members; callers that add steps cast it back to
// Sequence, which holds because a Sequence is what is created here.
engine::Ref<engine::Tween> NewSequenceOn(engine::Object& owner) {
    auto sequence = engine::New<engine::Sequence>();
    sequence->SetTarget(engine::Handle<engine::Object>(&owner));
    return sequence;
}

// Shakes the pieces together, then each drops by the offset, turns to its angle about the viewing
// axis (its other angles kept) and fades out, all together.
engine::Ref<engine::Tween> BreakOff(engine::Object& owner, const std::vector<std::pair<BreakablePiece*, float>>& pieces,
                                    const BreakMotion& motion) {
    auto tween = NewSequenceOn(owner);
    auto& sequence = static_cast<engine::Sequence&>(*tween);
    // Append starts a step after those before it, Join alongside the last appended one. The flag
    // lets the first piece with a live sprite append and the rest join, so it does not matter
    // which sprites are missing.
    bool first = true;
    for (auto [piece, angle] : pieces) {
        auto* sprite = piece->Sprite.TryGet();
        if (sprite == nullptr) continue;
        auto shake = engine::DoShakeRotation(sprite->GetTransform(), {0, 0, motion.ShakeStrength}, motion.ShakeDuration,
                                             motion.ShakeVibrato, 90);
        if (first)
            sequence.Append(shake);
        else
            sequence.Join(shake);
        first = false;
    }
    // Appending again opens a second stage after the shakes. With 0.5 s for each stage, the pieces
    // shake from 0 to 0.5 and drop, turn and fade from 0.5 to 1.
    first = true;
    for (auto [piece, angle] : pieces) {
        auto* sprite = piece->Sprite.TryGet();
        if (sprite == nullptr) continue;
        auto& transform = sprite->GetTransform();
        // The targets come from the kept start pose, not the current one, so the shake has no
        // effect on where a piece lands: from a height of 2 with an offset of -1 it ends at 1.
        glm::vec3 down = piece->InitialPosition + glm::vec3(0, motion.BreakYOffset, 0);
        glm::vec3 turned = piece->InitialRotation;
        turned.z = angle;
        auto drop = engine::DoLocalMove(transform, down, motion.BreakDuration);
        if (first)
            sequence.Append(drop);
        else
            sequence.Join(drop);
        first = false;
        sequence.Join(engine::DoLocalRotate(transform, turned, motion.BreakDuration));
        sequence.Join(engine::DoFade(*sprite, 0, motion.BreakDuration));
    }
    return tween;
}

}  // namespace

// --- crown ---

void CrownFunItem::Fields(engine::FieldTable<CrownFunItem>& t) {
    t.Inherit<fun::BaseFunItem>();
    t.Add("oneAlarmState", &CrownFunItem::_oneAlarmState);
    t.Add("twoAlarmState", &CrownFunItem::_twoAlarmState);
    t.Add("alarmSoundKey", &CrownFunItem::_alarmSoundKey);
    t.Add("duration", &CrownFunItem::_duration);
    t.Add("switchStateDelay", &CrownFunItem::_switchStateDelay);
}

// Sets both pictures as a pair, so one hides as the other shows; _second remembers which, for the
// next flip in Update.
void CrownFunItem::ShowSecond(bool second) {
    _second = second;
    ShowObject(_twoAlarmState, second);
    ShowObject(_oneAlarmState, !second);
}

// The second picture shows at once, so the first flip, one delay later, goes back to the first
// picture. The start is read from the scheduler's clock because Act is given no frame time; Update
// measures the alarm's age against it.
void CrownFunItem::Act() {
    SetInteractable(false);
    PlayEffect(_alarmSoundKey);
    _ringing = true;
    _startedAt = engine::Scheduler::Current().Time().time;
    ShowSecond(true);
    _untilSwitch = _switchStateDelay;
}

void CrownFunItem::Update(const engine::FrameTime& time) {
    if (!_ringing) return;
    _untilSwitch -= time.deltaTime;
    // The duration is checked only when a switch falls due, so the alarm ends on a switch: with a
    // duration of 0.25 and a delay of 0.1 it flips at about 0.1 and 0.2 and stops at about 0.3.
    if (_untilSwitch > 0) return;
    // A round begins only while the alarm's time lasts; after it the crown rests.
    if (time.time - _startedAt >= _duration) {
        Reset();
        return;
    }
    ShowSecond(!_second);
    // Adding rather than assigning carries the overshoot over, so the rhythm does not drift: with
    // a delay of 0.1, a frame that ends at -0.02 makes the next wait 0.08.
    _untilSwitch += _switchStateDelay;
}

// Serves as the outside reset and also as the normal end of a ring, called from Update, which is
// why it turns touch on.
void CrownFunItem::Reset() {
    _ringing = false;
    ShowSecond(false);
    SetInteractable(true);
}

// --- broken pieces ---

void BreakablePiece::Keep() {
    // Must run before the first break, or a displaced pose would be kept as the start. Both values
    // are local to the parent, as are the ones the break tweens aim at.
    if (auto* sprite = Sprite.TryGet()) {
        InitialPosition = sprite->GetTransform().LocalPosition();
        InitialRotation = sprite->GetTransform().LocalEulerAngles();
    }
}

// Undoes what BreakOff changes: the fade, the turn and the drop. The break's tween has to be
// killed first, or it would go on writing over these values.
void BreakablePiece::Restore() {
    if (auto* sprite = Sprite.TryGet()) {
        sprite->SetColor({1, 1, 1, 1});
        sprite->GetTransform().SetLocalEulerAngles(InitialRotation);
        sprite->GetTransform().SetLocalPosition(InitialPosition);
    }
}

// Switches the object that owns the sprite and leaves the colour alone: a piece faded to alpha 0
// stays invisible until Restore, even when shown.
void BreakablePiece::SetShown(bool shown) {
    if (auto* sprite = Sprite.TryGet()) sprite->Owner().SetActive(shown);
}

// --- dinosaur skeleton ---

void DinosaurFunItem::Fields(engine::FieldTable<DinosaurFunItem>& t) {
    t.Inherit<fun::BaseFunItem>();
    t.Add("head", &DinosaurFunItem::_head).Required();
    t.Add("actionSound", &DinosaurFunItem::_actionSound);
    t.Add("shakeDuration", &DinosaurFunItem::_shakeDuration);
    t.Add("shakeStrength", &DinosaurFunItem::_shakeStrength);
    t.Add("shakeVibrato", &DinosaurFunItem::_shakeVibrato);
    t.Add("breakDuration", &DinosaurFunItem::_breakDuration);
    t.Add("breakYOffset", &DinosaurFunItem::_breakYOffset);
    t.Add("breakRotation", &DinosaurFunItem::_breakRotation);
}

// The handle is copied before Keep, which would otherwise find no sprite and leave the start pose
// at zero.
void DinosaurFunItem::OnCreated() {
    fun::BaseFunItem::OnCreated();
    _piece.Sprite = _head;
    _piece.Keep();
}

// An earlier break is ended first, so that two sequences do not pull at the same head. Nothing
// turns touch on again when this one ends; that is left to Activate.
void DinosaurFunItem::Act() {
    KillTween(_headDestroyTween);
    PlayEffect(_actionSound);
    SetInteractable(false);
    _headDestroyTween = BreakOff(*this, {{&_piece, _breakRotation}},
                                 {_shakeDuration, _shakeStrength, _shakeVibrato, _breakDuration, _breakYOffset});
}

// Does not mend the head: after a break, Reset is needed as well to bring back its alpha and pose.
void DinosaurFunItem::Activate() {
    SetInteractable(true);
    _piece.SetShown(true);
}

void DinosaurFunItem::Reset() {
    KillTween(_headDestroyTween);
    _piece.Restore();
}

void DinosaurFunItem::OnDestroyed() {
    KillTween(_headDestroyTween);
    fun::BaseFunItem::OnDestroyed();
}

// --- statue ---

void StatueFunItem::Fields(engine::FieldTable<StatueFunItem>& t) {
    t.Inherit<fun::BaseFunItem>();
    t.Add("leftHand", &StatueFunItem::_leftHand).Required();
    t.Add("rightHand", &StatueFunItem::_rightHand).Required();
    t.Add("actionSound", &StatueFunItem::_actionSound);
    t.Add("handsShakeDuration", &StatueFunItem::_handsShakeDuration);
    t.Add("handsShakeStrength", &StatueFunItem::_handsShakeStrength);
    t.Add("handsShakeVibrato", &StatueFunItem::_handsShakeVibrato);
    t.Add("handsBreakDuration", &StatueFunItem::_handsBreakDuration);
    t.Add("handsBreakYOffset", &StatueFunItem::_handsBreakYOffset);
    t.Add("leftHandBreakRotation", &StatueFunItem::_leftHandBreakRotation);
    t.Add("rightHandBreakRotation", &StatueFunItem::_rightHandBreakRotation);
}

void StatueFunItem::OnCreated() {
    fun::BaseFunItem::OnCreated();
    _left.Sprite = _leftHand;
    _right.Sprite = _rightHand;
    _left.Keep();
    _right.Keep();
}

// One sequence drives both hands, so one kill stops both. They share the shake and drop settings
// and differ only in the final angle.
void StatueFunItem::Act() {
    KillTween(_handsDestroyTween);
    PlayEffect(_actionSound);
    SetInteractable(false);
    _handsDestroyTween = BreakOff(
        *this, {{&_left, _leftHandBreakRotation}, {&_right, _rightHandBreakRotation}},
        {_handsShakeDuration, _handsShakeStrength, _handsShakeVibrato, _handsBreakDuration, _handsBreakYOffset});
}

void StatueFunItem::Activate() {
    SetInteractable(true);
    _left.SetShown(true);
    _right.SetShown(true);
}

// The shared sequence is stopped before either hand is put back, and touch is left as it is;
// Activate turns it on.
void StatueFunItem::Reset() {
    KillTween(_handsDestroyTween);
    _left.Restore();
    _right.Restore();
}

void StatueFunItem::OnDestroyed() {
    KillTween(_handsDestroyTween);
    fun::BaseFunItem::OnDestroyed();
}

// --- mummy ---

void MummyAnimationData::Fields(engine::FieldTable<MummyAnimationData>& t) {
    t.Add("AnimationEvent", &MummyAnimationData::AnimationEvent);
    t.Add("AudioKey", &MummyAnimationData::AudioKey);
}

void MummyFunItem::Fields(engine::FieldTable<MummyFunItem>& t) {
    t.Inherit<fun::BaseFunItem>();
    t.Add("animation", &MummyFunItem::_animation).Required();
    t.Add("animationName", &MummyFunItem::_animationName);
    t.Add("animationData", &MummyFunItem::_animationData);
}

void MummyFunItem::OnStarted() {
    fun::BaseFunItem::OnStarted();
    auto* skeleton = _animation.TryGet();
    // Without skeleton data there is nothing to listen to: _eventListener stays empty, and
    // OnDestroyed checks for that.
    if (skeleton == nullptr || !skeleton->HasData()) return;
    _eventListener =
        skeleton->State().EventFired.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEvent& event) {
            if (event.data != nullptr) OnAnimationEvent(event.data->name);
        });
}

// Names must match exactly, and the first entry wins if two share an event. An event without an
// entry is silent.
void MummyFunItem::OnAnimationEvent(const std::string& name) {
    auto found = std::find_if(_animationData.begin(), _animationData.end(),
                              [&](const MummyAnimationData& data) { return data.AnimationEvent == name; });
    if (found != _animationData.end()) PlayEffect(found->AudioKey);
}

// Plays the animation once on track 0 and gives touch back from its Completed callback. _entry
// keeps hold of the run so that OnDestroyed can take the callback off if the mummy goes before the
// end.
void MummyFunItem::Act() {
    SetInteractable(false);
    _entry = _animation->State().SetAnimation(0, _animationName, false);
    _entry->Completed.Add(this, [this](engine::TrackEntry& entry) {
        // The listener belongs to this run alone and takes itself off; the next Act adds a new
        // one.
        entry.Completed.RemoveAll(this);
        _entry = nullptr;
        SetInteractable(true);
    });
}

// Both callbacks capture this, so they have to be gone before the object is. _entry is null when
// no run is under way.
void MummyFunItem::OnDestroyed() {
    if (_entry) _entry->Completed.RemoveAll(this);
    _entry = nullptr;
    if (auto* skeleton = _animation.TryGet(); skeleton != nullptr && skeleton->HasData() && _eventListener)
        skeleton->State().EventFired.Remove(*_eventListener);
    _eventListener.reset();
    fun::BaseFunItem::OnDestroyed();
}

// --- seagull ---

void SeagullFunItem::Fields(engine::FieldTable<SeagullFunItem>& t) {
    t.Inherit<fun::AnimatedMoveFunObject>();
    t.Add("flyAudioEnum", &SeagullFunItem::_flyAudioEnum);
    t.Add("flyAudioDelay", &SeagullFunItem::_flyAudioDelay);
    t.Add("waterJiggle", &SeagullFunItem::_waterJiggle);
}

// The bobbing is switched off so that it does not work against the flight, and the countdown to
// the fly sound begins. A delay of 0 sounds at the next Update.
void SeagullFunItem::Act() {
    fun::AnimatedMoveFunObject::Act();
    if (auto* jiggle = _waterJiggle.TryGet()) jiggle->Disable();
    _untilFlySound = _flyAudioDelay;
}

void SeagullFunItem::Update(const engine::FrameTime& time) {
    fun::AnimatedMoveFunObject::Update(time);
    // Below zero means that no sound is due; zero still counts as due, which is what makes a delay
    // of 0 work.
    if (_untilFlySound < 0) return;
    _untilFlySound -= time.deltaTime;
    if (_untilFlySound > 0) return;
    // Back to idle, so the sound starts once a flight. A delay of 0.5 with frames of 0.2 runs 0.3,
    // 0.1, -0.1 and sounds on the third.
    _untilFlySound = -1;
    auto stream = PlayEffect(_flyAudioEnum);
    if (stream) stream->SetLoop(true);
    _flyAudio = stream;
}

// Clears the countdown as well as the sound, so that a flight cut short during the delay does not
// start the loop afterwards.
void SeagullFunItem::StopFlySound() {
    _untilFlySound = -1;
    _flyAudio.Stop(false);
    _flyAudio = nullptr;
}

void SeagullFunItem::ActComplete() {
    fun::AnimatedMoveFunObject::ActComplete();
    StopFlySound();
}

// Bobbing returns only here and not in ActComplete: a bird that has flown off does not bob until
// it is reset.
void SeagullFunItem::Reset() {
    fun::AnimatedMoveFunObject::Reset();
    StopFlySound();
    if (auto* jiggle = _waterJiggle.TryGet()) jiggle->Enable();
}

void SeagullFunItem::OnDestroyed() {
    fun::AnimatedMoveFunObject::OnDestroyed();
    StopFlySound();
}

// --- uniform ---

void UniformFunItem::Fields(engine::FieldTable<UniformFunItem>& t) {
    t.Inherit<fun::BaseFunItem>();
    t.Add("particleSystem", &UniformFunItem::_particleSystem);
    t.Add("dust", &UniformFunItem::_dust);
    t.Add("dustDisappearDuration", &UniformFunItem::_dustDisappearDuration);
    t.Add("itemsToShake", &UniformFunItem::_itemsToShake);
    t.Add("shakeStrength", &UniformFunItem::_shakeStrength);
    t.Add("shakeVibrato", &UniformFunItem::_shakeVibrato);
    t.Add("shakeDuration", &UniformFunItem::_shakeDuration);
    t.Add("audioKey", &UniformFunItem::_audioKey);
}

void UniformFunItem::Act() {
    SetInteractable(false);
    PlayEffect(_audioKey);
    if (auto* particles = _particleSystem.TryGet()) particles->Play();
    KillTween(_dustDisappearTween);
    _dustDisappearTween = NewSequenceOn(*this);
    auto& sequence = static_cast<engine::Sequence&>(*_dustDisappearTween);
    // With Join alone, the fades and shakes start together and the longer one sets the length: a
    // 0.5 s fade with a 0.8 s shake takes 0.8 s.
    for (auto& dust : _dust)
        if (auto* sprite = dust.TryGet()) sequence.Join(engine::DoFade(*sprite, 0, _dustDisappearDuration));
    for (auto& item : _itemsToShake)
        if (auto* live = item.TryGet())
            sequence.Join(engine::DoShakeRotation(live->GetTransform(), {0, 0, _shakeStrength}, _shakeDuration,
                                                  _shakeVibrato, 90));
}

// The fades are stopped first, or they would take the dust's alpha down again. Touch is left to
// Activate.
void UniformFunItem::Reset() {
    KillTween(_dustDisappearTween);
    for (auto& dust : _dust)
        if (auto* sprite = dust.TryGet()) sprite->SetColor({1, 1, 1, 1});
}

void UniformFunItem::OnDestroyed() {
    KillTween(_dustDisappearTween);
    fun::BaseFunItem::OnDestroyed();
}

// --- switch ---

void InteractiveItem::Fields(engine::FieldTable<InteractiveItem>& t) {
    t.Add("collider", &InteractiveItem::_collider);
    t.Add("onState", &InteractiveItem::_onState);
    t.Add("offState", &InteractiveItem::_offState);
    t.Add("IsClickable", &InteractiveItem::_isClickable);
}

// Only the on picture is asked: if it is missing or inactive the switch starts as off, and the
// first tap turns it on.
void InteractiveItem::OnCreated() {
    auto* on = _onState.TryGet();
    _isOnState = on != nullptr && on->ActiveSelf();
}

void InteractiveItem::ChangeState(bool isOn) {
    _isOnState = isOn;
    ShowObject(_onState, isOn);
    ShowObject(_offState, !isOn);
}

// Acts on the collider only; the _isClickable flag that IsClickable reports stays as it was.
void InteractiveItem::SetInteractable(bool interactable) {
    if (auto* collider = _collider.TryGet()) collider->SetEnabled(interactable);
}

// --- the dinosaur world ---

void DinoWorldAnimationsController::Fields(engine::FieldTable<DinoWorldAnimationsController>& t) {
    t.Add("dinoEggFunItem", &DinoWorldAnimationsController::_dinoEggFunItem);
    t.Add("dinoMomFunItem", &DinoWorldAnimationsController::_dinoMomFunItem);
    t.Add("dinoChildFun", &DinoWorldAnimationsController::_dinoChildFun);
    t.Add("cactusFunItem", &DinoWorldAnimationsController::_cactusFunItem);
    t.Add("tentacleFunItem", &DinoWorldAnimationsController::_tentacleFunItem);
    t.Add("tiboFishermanFunItem", &DinoWorldAnimationsController::_tiboFishermanFunItem);
    t.Add("krakenFunItem", &DinoWorldAnimationsController::_krakenFunItem);
}

// The wheel goes round in four events: its start takes the kraken's collider away, its sinking
// sets off the tentacle, the throw surprises the cactus, and the return makes the cactus ready and
// gives the kraken its collider back. Listeners are added under this, the key by which OnDestroyed
// removes them.
void DinoWorldAnimationsController::OnCreated() {
    if (auto* egg = _dinoEggFunItem.TryGet())
        egg->EggBroken.Add(this, [this] {
            // The other props are looked up when the event fires, not when the listener is added,
            // so one that has gone since is skipped.
            if (auto* mom = _dinoMomFunItem.TryGet()) mom->SetEggState(true);
            if (auto* child = _dinoChildFun.TryGet()) child->SetActive(true);
        });
    if (auto* cactus = _cactusFunItem.TryGet()) {
        cactus->WheelStartedMovement.Add(this, [this] {
            if (auto* kraken = _krakenFunItem.TryGet()) kraken->SetActiveCollider(false);
        });
        cactus->WheelDrown.Add(this, [this] {
            if (auto* tentacle = _tentacleFunItem.TryGet()) tentacle->PlayWheelAnimation();
        });
    }
    if (auto* tentacle = _tentacleFunItem.TryGet()) {
        tentacle->WheelThrow.Add(this, [this] {
            if (auto* cactus = _cactusFunItem.TryGet()) cactus->PlaySurprisedAnimation();
        });
        tentacle->WheelReturnedToStartPlace.Add(this, [this] {
            if (auto* cactus = _cactusFunItem.TryGet()) cactus->SetReadyForAnimation();
            if (auto* kraken = _krakenFunItem.TryGet()) kraken->SetActiveCollider(true);
        });
    }
    if (auto* fisherman = _tiboFishermanFunItem.TryGet())
        fisherman->StartCatchLetter.Add(this, [this] { CatchLetter(); });
}

// Takes the first letter, in the fisherman's order, that the callback finds on the field: with A,
// B and C on offer and only B and C there, B becomes active. An unset callback is checked for
// because calling an empty std::function throws.
void DinoWorldAnimationsController::CatchLetter() {
    auto* fisherman = _tiboFishermanFunItem.TryGet();
    if (fisherman == nullptr || !HiddenObjectTypeExistOnScene) return;
    for (const auto& letter : fisherman->AvailableLetters())
        if (HiddenObjectTypeExistOnScene(letter)) {
            fisherman->SetActiveLetter(letter);
            return;
        }
}

// Mirrors OnCreated, whose lambdas capture this; an event subscribed to there needs its removal
// here.
void DinoWorldAnimationsController::OnDestroyed() {
    if (auto* egg = _dinoEggFunItem.TryGet()) egg->EggBroken.RemoveAll(this);
    if (auto* cactus = _cactusFunItem.TryGet()) {
        cactus->WheelStartedMovement.RemoveAll(this);
        cactus->WheelDrown.RemoveAll(this);
    }
    if (auto* tentacle = _tentacleFunItem.TryGet()) {
        tentacle->WheelThrow.RemoveAll(this);
        tentacle->WheelReturnedToStartPlace.RemoveAll(this);
    }
    if (auto* fisherman = _tiboFishermanFunItem.TryGet()) fisherman->StartCatchLetter.RemoveAll(this);
}

// --- the win overlay ---

void LevelCompleteAnimation::Fields(engine::FieldTable<LevelCompleteAnimation>& t) {
    t.Add("fader", &LevelCompleteAnimation::_fader).Required();
    t.Add("tiboAnimation", &LevelCompleteAnimation::_tiboAnimation).Required();
    t.Add("winParticles", &LevelCompleteAnimation::_winParticles);
}

// Hands a handle to a static coroutine, so that its frame holds the handle and not a bare this
// across the wait.
engine::Task<> LevelCompleteAnimation::Show() { return Play(engine::Handle<LevelCompleteAnimation>(this)); }

engine::Task<> LevelCompleteAnimation::Play(engine::Handle<LevelCompleteAnimation> self) {
    auto& fader = *self->_fader;
    fader.Owner().SetActive(true);
    // A fade left from an earlier Show is ended first, or two tweens would write the same alpha.
    if (self->_faderTween) self->_faderTween->Kill();
    self->_faderTween = engine::DoFade(fader, FadeAlpha, FadeSeconds);
    self->_faderTween->SetTarget(fader);
    if (auto* particles = self->_winParticles.TryGet()) {
        particles->Owner().SetActive(true);
        particles->Play();
    }
    auto& tibo = *self->_tiboAnimation;
    tibo.Owner().SetActive(true);
    auto cheer = tibo.State().SetAnimation(0, "Win", false);
    // What the wait needs is copied into locals and captured by value, so the condition reads
    // nothing through self while it is polled.
    engine::Handle<engine::ParticleSystem> particles = self->_winParticles;
    auto fade = self->_faderTween;
    co_await engine::Until([cheer, fade, particles] {
        const bool fading = fade->IsActive();
        // Missing or destroyed particles count as finished. With a cheer of 2 s, the fade of 0.5 s
        // and particles of 3 s, the task ends after about 3 s.
        const bool flying = particles.IsAlive() && particles->IsPlaying();
        return cheer->IsComplete() && !fading && !flying;
    });
}

// Only the alpha is set to 0 and the fader's other channels are kept, so the next Show dims from
// clear to the same colour.
void LevelCompleteAnimation::Hide() {
    if (auto* fader = _fader.TryGet()) {
        auto color = fader->Color();
        color.a = 0;
        fader->SetColor(color);
        fader->Owner().SetActive(false);
    }
    if (auto* tibo = _tiboAnimation.TryGet()) tibo->Owner().SetActive(false);
    if (auto* particles = _winParticles.TryGet()) particles->Owner().SetActive(false);
}

// Drops the overlay's own reference; a wait still under way holds its own copy of the tween.
void LevelCompleteAnimation::OnDestroyed() {
    if (_faderTween) _faderTween->Kill();
    _faderTween = nullptr;
}

}  // namespace games::hidden_objects
