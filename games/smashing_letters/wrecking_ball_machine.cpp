/*
 * Moves the crane with awaited tasks, animation events and the engine's frame and physics hooks.
 * Initialize has to run first, since it sets the host for the sounds and the listener that starts
 * a swing. A right pick passes through several hands: SmashBlockAsync ends by playing the nod, an
 * event in that animation pulls the ball back, StartSwing arms the flight, and FixedStep moves the
 * ball until Hit. The task is therefore over before the block is hit; BallHitBlock and the busy
 * flag tell when the smash is done. Idle animations chain themselves until another animation takes
 * the track.
 */
#include "games/smashing_letters/wrecking_ball_machine.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/held_sound.hpp"

namespace games::smashing_letters {

namespace {

using Audio = SmashingLettersAudioEnum;

glm::vec3 Flat(glm::vec3 point) { return {point.x, point.y, 0}; }
// A point of the plane at the depth of what moves there.
glm::vec3 AtDepthOf(glm::vec3 point, const engine::Transform& mover) { return {point.x, point.y, mover.Position().z}; }

// The swing's arc: out fast on x, dropping late on y. Past its end (t > 1) it keeps going.
float EaseOutQuad(float from, float to, float t) { return from + (to - from) * t * (2 - t); }
// From 0 to 1, at half the time x is already at 0.75 while y is only at 0.25, and both arrive when
// t is 1. At t = 1.1 x has turned back to 0.99 and y has gone on to 1.21.
float EaseInQuad(float from, float to, float t) { return from + (to - from) * t * t; }

}  // namespace

void WreckingBallMachineController::Fields(engine::FieldTable<WreckingBallMachineController>& t) {
    // The two durations may be left out and have defaults in the class. The references are
    // required because most of the code uses them without a check.
    t.Add("swingToBlockDuration", &WreckingBallMachineController::_swingToBlockDuration);
    t.Add("backSwingDuration", &WreckingBallMachineController::_backSwingDuration);
    t.Add("ballReturnPoint", &WreckingBallMachineController::_ballReturnPoint).Required();
    t.Add("chainHolderPosition", &WreckingBallMachineController::_chainHolderPosition).Required();
    t.Add("chainHolderRigidbody", &WreckingBallMachineController::_chainHolderRigidbody).Required();
    t.Add("wreckingBallRigidbody", &WreckingBallMachineController::_wreckingBallRigidbody).Required();
    t.Add("wreckingballText", &WreckingBallMachineController::_wreckingballText).Required();
    t.Add("wreckingMachiniRigidbody", &WreckingBallMachineController::_wreckingMachiniRigidbody).Required();
    t.Add("skeletonAnimation", &WreckingBallMachineController::_skeletonAnimation).Required();
    t.Add("startPoint", &WreckingBallMachineController::_startPoint).Required();
}

void WreckingBallMachineController::OnCreated() {
    // The crane is authored standing outside the scene. The spot must be read before the first
    // drive, as MoveOutOfSceneAsync returns to it.
    _positionOutOfScene = _wreckingMachiniRigidbody->GetTransform().Position();
}

void WreckingBallMachineController::OnDestroyed() { UnSubscribeOnEvents(); }

void WreckingBallMachineController::Initialize(const std::string& letter, engine::Handle<GamePartHost> host) {
    _host = std::move(host);
    _wreckingballText->Label().SetText(letter);
    // Drops the listener of an earlier Initialize, or each event would be handled twice and start
    // two swings.
    UnSubscribeOnEvents();
    _eventListener = _skeletonAnimation->State().EventFired.Add(this, &WreckingBallMachineController::OnSkeletonEvent);
}

void WreckingBallMachineController::UnSubscribeOnEvents() {
    // The skeleton may already be gone when this runs from OnDestroyed. An id of 0 means nobody
    // listens, so a repeated call does nothing.
    if (_eventListener && _skeletonAnimation) _skeletonAnimation->State().EventFired.Remove(_eventListener);
    _eventListener = 0;
}

std::string WreckingBallMachineController::BallText() const { return _wreckingballText->Label().Text(); }

std::string WreckingBallMachineController::IdleAnimationName() const {
    return _idleAnimation ? _idleAnimation->AnimationName() : std::string();
}

engine::Ref<services::audio::IAudioStream> WreckingBallMachineController::Effect(SmashingLettersAudioEnum key,
                                                                                 bool loop) {
    // Without a host a sound is an empty stream, and the sequences go on in silence.
    if (!_host) return {};
    return loop ? _host->PlayLoopingEffect(engine::EnumKey(key)) : _host->PlayEffect(engine::EnumKey(key));
}

engine::Ref<services::audio::IAudioStream> WreckingBallMachineController::Voice(engine::EnumKey key) {
    return _host ? _host->PlayVoice(key) : engine::Ref<services::audio::IAudioStream>();
}

float WreckingBallMachineController::Length(const engine::Ref<services::audio::IAudioStream>& stream) const {
    return services::audio::LengthOf(stream);
}

void WreckingBallMachineController::StopEngineSound() {
    _idleEngineAudioStream.Stop();
    _runningEngineAudioStream.Stop();
}

void WreckingBallMachineController::PlayIdle() {
    // Keeps an idle from replacing the nod before its push event has fired. Hit clears the flag
    // before it asks for the idle.
    if (_isSmashAnimationPlaying) return;
    StopEngineSound();
    // Played once, not looped: its completion calls PlayIdle again, which draws the next idle from
    // the list.
    _idleAnimation = _skeletonAnimation->State().SetAnimation(0, _idleAnimations.Get(), false);
    _idleAnimation->Completed.Add(this, &WreckingBallMachineController::OnIdleCompleted);
    _idleEngineAudioStream = Effect(Audio::Running_engine_idling, true);
}

void WreckingBallMachineController::OnIdleCompleted(engine::TrackEntry& entry) {
    // Only the idle that still plays hands over to the next one.
    if (_idleAnimation.Raw() == &entry) PlayIdle();
}

void WreckingBallMachineController::PlayMovement(const std::string& animation) {
    StopEngineSound();
    // The idle is forgotten before the tracks are cleared, so a late completion no longer matches
    // in OnIdleCompleted and can't start an idle in the middle of a drive.
    _idleAnimation.Reset();
    _skeletonAnimation->State().ClearTracks();
    _runningEngineAudioStream = Effect(Audio::Running_engine_move, true);
    _skeletonAnimation->State().SetAnimation(0, animation, true);
}

engine::Ref<engine::Tweener> WreckingBallMachineController::Drive(glm::vec3 to, float seconds) {
    auto drive = engine::DoMove(Body(), to, seconds);
    drive->SetEase(DriveEase);
    return drive;
}

engine::Task<> WreckingBallMachineController::AppearSequenceAsync(bool firstLevelInSession, bool firstVisitEver) {
    co_await engine::Delay(AppearDelay);
    PlayMovement(CraneMovesIn);
    _wreckingBallRigidbody->Owner().SetActive(true);
    co_await *Drive(Flat(StartPoint().Position()), AppearSeconds);
    PlayIdle();
    _runningEngineAudioStream.Stop();
    if (firstLevelInSession && !firstVisitEver) {
        auto task = Voice(engine::EnumKey(Audio::Tap_letter_watch_house_crash));
        // Waits out the voice, so whoever awaits the appearance continues only after the task has
        // been said.
        co_await engine::Delay(Length(task));
    }
}

engine::Task<> WreckingBallMachineController::SmashBlockAsync(engine::Handle<engine::SceneObject> block,
                                                              engine::EnumKey letterVoice) {
    _isBusy = true;
    auto voice = Voice(letterVoice);
    co_await engine::Delay(Length(voice));
    if (!block) co_return;
    glm::vec3 target = block->GetTransform().Position();
    float distance = glm::distance(ChainHolderPoint().Position(), target);
    if (distance >= MaxChainLength) {
        PlayMovement(CraneMovesIn);
        glm::vec3 at = Body().Position();
        // The difference is zero or negative here, so the crane drives toward lower x: at a
        // distance of 8 it moves by 6.8 - 8 = -1.2. Height and depth stay as they are.
        at.x += MaxChainLength - distance;
        co_await *Drive(at, DriveCloserSeconds);
        PlayIdle();
        // Tells Hit to send the crane back to its start point.
        _isChangedPosition = true;
    }
    // Set only after the drive, because PlayIdle above returns at once while this flag is on.
    _isSmashAnimationPlaying = true;
    _wreckingBallSmashPosition = glm::vec2(target);
    _idleAnimation.Reset();
    _skeletonAnimation->State().ClearTracks();
    _skeletonAnimation->State().SetAnimation(0, CraneYes, false);
}

void WreckingBallMachineController::OnSkeletonEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    // The conditional yields a copy, which the reference keeps alive to the end of the function.
    // An event without data gets a name that matches no branch.
    const std::string& name = event.data ? event.data->name : std::string();
    if (name == "wrecking_ball_push") {
        auto& ball = _wreckingBallRigidbody->GetTransform();
        auto pull =
            engine::DoMove(ball, AtDepthOf(_ballReturnPoint->GetTransform().Position(), ball), _backSwingDuration);
        // The crane may be destroyed while the ball is pulled back; the handle then turns false
        // and no swing starts.
        engine::Handle<WreckingBallMachineController> self(this);
        pull->OnComplete([self] {
            if (self) self->StartSwing();
        });
        pull->SetTarget(Owner());
    } else if (name == "laughter") {
        Effect(_laughAudio.Get());
    } else if (name == "prazd-dudka") {
        Effect(Audio::Holiday_pipe);
    }
}

void WreckingBallMachineController::StartSwing() {
    _ballMoving = true;
    // The swing is timed from here on the clock that FixedStep advances, and flies from wherever
    // the pull left the ball.
    _startBallMovingTime = _currentMovingBallTime;
    _startWreckingBallPosition = _wreckingBallRigidbody->GetTransform().Position();
}

void WreckingBallMachineController::LateUpdate(const engine::FrameTime& time) {
    // The holder stands at the boom's tip where the crane is drawn, moving at the tip's speed, so
    // that the next physics steps carry the links along with it; placed there without a speed, it
    // would leave the chain behind and the links would spread apart while the crane drives.
    auto& holder = _chainHolderRigidbody->GetTransform();
    const glm::vec3 tip = AtDepthOf(ChainHolderPoint().Position(), holder);
    // Speed is the way still to go divided by the frame's time: 0.1 units in 0.02 seconds gives 5
    // units a second. A frame of zero length would divide by zero, so the holder keeps its last
    // speed.
    if (time.deltaTime > 0) _chainHolderRigidbody->SetVelocity(glm::vec2(tip - holder.Position()) / time.deltaTime);
    holder.SetPosition(tip);
}

void WreckingBallMachineController::FixedStep(const engine::FrameTime& time) {
    // The clock runs between swings too, which does no harm since only differences are used.
    _currentMovingBallTime += time.fixedDeltaTime;
    if (!_ballMoving) return;
    // With the default duration of 0.5, a swing that began 0.2 seconds ago is at t = 0.4.
    float t = static_cast<float>((_currentMovingBallTime - _startBallMovingTime) / _swingToBlockDuration);
    auto& ball = _wreckingBallRigidbody->GetTransform();
    glm::vec3 at{EaseOutQuad(_startWreckingBallPosition.x, _wreckingBallSmashPosition.x, t),
                 EaseInQuad(_startWreckingBallPosition.y, _wreckingBallSmashPosition.y, t), ball.Position().z};
    ball.SetPosition(at);
    // The step that passes the end still places the ball before it hits. With steps of 0.02
    // seconds and a duration of 0.5 that can be t = 1.04, slightly beyond the target.
    _ballMoving = t <= 1;
    if (!_ballMoving) Hit();
}

void WreckingBallMachineController::Hit() {
    // Raised before the flags are cleared, so a listener called here still finds the crane busy.
    BallHitBlock.Raise();
    if (_host) _host->Vibrate();
    Effect(Audio::Hit_wooden_cubes);
    _startWreckingBallPosition = glm::vec3(0);
    _isSmashAnimationPlaying = false;
    if (_isChangedPosition) {
        // Hit can't await, so the way back runs as a task of its own. The crane stays busy until
        // that task ends.
        foundation::FrameTaskExtensions::Run(MoveToStartPositionAsync());
        return;
    }
    _isBusy = false;
    PlayIdle();
}

engine::Task<> WreckingBallMachineController::MoveToStartPositionAsync() {
    PlayMovement(CraneMovesOut);
    co_await *Drive(Flat(StartPoint().Position()), BackUpSeconds);
    PlayIdle();
    // Straight from driving to standing, without a blend.
    if (_idleAnimation) _idleAnimation->mixDuration = 0;
    _isChangedPosition = false;
    _isBusy = false;
}

engine::Task<> WreckingBallMachineController::PlayWrongAnimationAsync(engine::EnumKey letterVoice) {
    WrongBlockChosen.Raise();
    _isBusy = true;
    if (_host) _host->VibrateError();
    auto voice = Voice(letterVoice);
    co_await engine::Delay(Length(voice));
    if (!_isVoiceOversMuted) {
        _voiceOverAudioStream.Stop();
        // The encouragement isn't awaited, so it sounds while the head shakes. The previous one is
        // stopped first so that quick wrong picks don't talk over each other.
        _voiceOverAudioStream = Voice(engine::EnumKey(Audio::Lets_give_another_shot));
    }
    // Without this, the replaced idle could still count as the current one and bring the next idle
    // in over the head shake.
    _idleAnimation.Reset();
    auto no = _skeletonAnimation->State().SetAnimation(0, CraneNo, false);
    co_await engine::Delay(no->Duration());
    _isBusy = false;
    PlayIdle();
}

engine::Task<> WreckingBallMachineController::MoveOutOfSceneAsync() {
    Effect(Audio::Cactus_laugh_0);
    _idleAnimation.Reset();
    auto laugh = _skeletonAnimation->State().SetAnimation(0, CraneLaugh, false);
    // SetAnimation replaces what plays on the track, so each animation is waited out before the
    // next is set.
    co_await engine::Delay(laugh->Duration());
    auto finish = _skeletonAnimation->State().SetAnimation(0, CraneFinish, false);
    co_await engine::Delay(finish->Duration());
    PlayMovement(CraneMovesOut);
    co_await *Drive(_positionOutOfScene, LeaveSeconds);
    // No idle follows the last drive, so the engine loop has to be stopped here.
    StopEngineSound();
    _isBusy = false;
}

void WreckingBallMachineController::SetMuteForVoiceOvers(bool muted) {
    _isVoiceOversMuted = muted;
    if (muted) _voiceOverAudioStream.Stop();
}

void WreckingBallMachineController::StopPhysics() {
    // A kinematic body ignores forces and gravity, yet code can still place it. The check allows a
    // call after the ball is gone.
    if (_wreckingBallRigidbody) _wreckingBallRigidbody->SetType(engine::BodyType::Kinematic);
}

}  // namespace games::smashing_letters
