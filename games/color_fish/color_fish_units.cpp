/*
 * Moves and animates one unit of the swarm: a general base handles touch, facing and following the
 * finger, and the fish adds its path, reactions and castle test. A touch sets IsUnderFinger, and
 * while it lasts Execute kills the tweens, follows the finger and tests the castle. Otherwise the
 * fish swims a list of shared points, each finished move asking DoPath for the next. Holds, drops
 * and arrivals are reported to the swarm manager, which calls back into the fish, so the order of
 * flags and calls matters.
 */
#include "games/color_fish/color_fish_units.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/event_system.hpp"
#include "games/color_fish/color_fish_swarm.hpp"

#include <glm/gtx/norm.hpp>

#include <cmath>

namespace games::color_fish {

using services::audio::AudioGroupType;

void GameUnitBehaviour::Fields(engine::FieldTable<GameUnitBehaviour>&) {}

void GameUnitBehaviour::SetUpGameUnit(GameUnitType type, std::shared_ptr<MiniGameSettings> settings,
                                      std::shared_ptr<games::IVibration> vibration) {
    UnitType = type;
    // Read before the pointer is moved from on the next line, which leaves `settings` null.
    UnitId = settings->GetCurrentFreeId();
    Settings = std::move(settings);
    Vibration = std::move(vibration);
    auto* spine = Owner().GetComponent<engine::SkeletonAnimation>();
    if (!spine) spine = Owner().GetComponentInChildren<engine::SkeletonAnimation>(true);
    SpineController = spine;
}

// An empty name clears the track instead of playing anything; GameUnitAnimation::None arrives here
// that way.
void GameUnitBehaviour::SetAnimation(const std::string& animation, bool loop) {
    if (!SpineController || !SpineController->HasData()) return;
    if (animation.empty())
        SpineController->State().ClearTrack(0);
    else
        SpineController->State().SetAnimation(0, animation, loop);
}

void GameUnitBehaviour::SetAnimation(GameUnitAnimation animation, bool loop) {
    SetAnimation(animation == GameUnitAnimation::None ? std::string() : engine::EnumName(animation), loop);
}

void GameUnitBehaviour::SetObjectSkin() {
    auto skin = SkinName(UnitColor);
    if (skin.empty() || !SpineController || !SpineController->HasData()) return;
    SpineController->GetSkeleton().SetSkin(skin);
}

void GameUnitBehaviour::SetUpGameUnitColor(GameUnitColor color) {
    UnitColor = color;
    SetObjectSkin();
}

// Gives 0 for an unknown animation, so CastleTest, which uses the length as a delay, then sends
// the fish off without waiting.
float GameUnitBehaviour::AnimationDuration(const std::string& animation) const {
    if (!SpineController || !SpineController->HasData()) return 0;
    const auto* found = SpineController->GetSkeleton().Data().FindAnimation(animation);
    return found ? found->duration : 0;
}

void GameUnitBehaviour::OnTouch() {
    if (Vibration) Vibration->VibrateInteraction();
}

// Input that is switched off blocks new holds here. Letting go is not blocked, so a hold begun
// earlier can still end.
void GameUnitBehaviour::OnPressDown() {
    if (Settings && Settings->InputEnabled) OnTouch();
}

void GameUnitBehaviour::OnPressUpAsButton() { OnRelease(); }

std::optional<glm::vec3> GameUnitBehaviour::FingerWorldPoint() {
    if (!engine::EventSystem::Exists()) return std::nullopt;
    auto& events = engine::EventSystem::Current();
    const auto& pointers = events.Pointers();
    auto* camera = engine::SceneCamera::Main();
    if (pointers.empty() || !camera) return std::nullopt;
    // With several fingers down, the first entry of the pointer container decides.
    return camera->ScreenToWorld(pointers.begin()->second.position, events.ScreenSize());
}

void GameUnitBehaviour::ResetFacing() {
    _moveDirection = GameUnitMoveDirection::None;
    _prevFrameXPosition = GetTransform().Position().x;
}

void GameUnitBehaviour::FaceAsDrawn() {
    ResetFacing();
    if (!SpineController) return;
    auto& spine = SpineController->GetTransform();
    glm::vec3 scale = spine.LocalScale();
    scale.x = std::abs(scale.x);
    spine.SetLocalScale(scale);
}

// Leftward movement settles on a positive x scale and rightward on a negative one. From scale 1, a
// step right gives -1, further steps right keep it, and a step left turns it back to 1.
void GameUnitBehaviour::CheckFlip(float heldDistance) {
    if (!SpineController) return;
    const float x = GetTransform().Position().x;
    auto& spine = SpineController->GetTransform();
    glm::vec3 scale = spine.LocalScale();
    if (x < _prevFrameXPosition && (_moveDirection != GameUnitMoveDirection::Left || scale.x < 0)) {
        _moveDirection = GameUnitMoveDirection::Left;
        scale.x = -scale.x;
        spine.SetLocalScale(scale);
    } else if (x > _prevFrameXPosition && (_moveDirection != GameUnitMoveDirection::Right || scale.x > 0)) {
        _moveDirection = GameUnitMoveDirection::Right;
        scale.x = -scale.x;
        spine.SetLocalScale(scale);
    }
    // While held, the reference x stays until the fish is more than heldDistance from it. With a
    // limit of 0.1 and a reference of 0, going to 0.08 and back to 0.05 is still to the right of
    // it and does not turn the fish.
    if (!IsUnderFinger || std::abs(x - _prevFrameXPosition) > heldDistance) _prevFrameXPosition = x;
}

void GameUnitBehaviour::FollowFinger(float lift, bool releaseWithoutFinger) {
    // Execute calls this every frame of a hold; the stored id keeps a second routine from starting
    // beside the first.
    if (!_underFingerSequence) _underFingerSequence = StartRoutine(FollowRoutine(lift, releaseWithoutFinger));
}

// Runs for as long as the unit is held. During the first tenth of a second it blends from the
// starting place to the finger, so the unit does not jump: frames of 0.02 seconds give blends of
// 0.2, 0.4 and so on up to 1. After that it sits on the finger.
engine::Task<> GameUnitBehaviour::FollowRoutine(float lift, bool releaseWithoutFinger) {
    constexpr float BlendSeconds = 0.1f;
    float timer = 0;
    float blend = 0;
    const glm::vec3 start = GetTransform().Position();
    while (IsUnderFinger) {
        auto finger = FingerWorldPoint();
        if (!finger) {
            // A pointer that is gone counts as letting go, even if no press-up reached the unit.
            if (releaseWithoutFinger) OnRelease();
            break;
        }
        glm::vec3 target = *finger;
        target.y += lift;
        // Keeps the unit's own depth; the finger steers x and y alone.
        target.z = GetTransform().Position().z;
        const float dt = engine::Scheduler::Current().Time().deltaTime;
        if (timer < BlendSeconds) {
            blend = std::clamp(blend + dt / BlendSeconds, 0.0f, 1.0f);
            GetTransform().SetPosition(glm::mix(start, target, blend));
        } else {
            GetTransform().SetPosition(target);
        }
        timer += dt;
        co_await engine::NextFrame();
    }
    // Reached by both ways out of the loop. With the id left set, FollowFinger would not start for
    // the next hold.
    _underFingerSequence.reset();
}

// --- The fish.

void FishBehaviour::Fields(engine::FieldTable<FishBehaviour>& t) { t.Inherit<GameUnitBehaviour>(); }

bool FishBehaviour::IsCorrect() const { return Settings && UnitColor == Settings->TargetUnitColor; }

// Prepares a fish just added to its holder. SetUpGameUnit comes first, since the skin, IsCorrect
// and the bubbles need the settings and the spine it stores. The swarm must be alive here, as its
// base point is read without a check.
void FishBehaviour::Initialize(GameUnitType type, GameUnitColor color, std::shared_ptr<MiniGameSettings> settings,
                               FishPath path, engine::Handle<SwarmManagerBehaviour> swarm, glm::vec3 defaultScale,
                               std::shared_ptr<games::IVibration> vibration,
                               engine::Handle<core::audio::AudioController> audio) {
    SetUpGameUnit(type, std::move(settings), std::move(vibration));
    SetUpGameUnitColor(color);
    _fishPath = std::move(path);
    _audioController = std::move(audio);
    _swarmManager = std::move(swarm);
    ResetFacing();
    const auto row = *FishSettings::Of(GameUnitType::Fish);
    auto& collider = Owner().AddComponent<engine::BoxCollider2D>();
    collider.SetSize(glm::vec2(row.ColliderSize));
    _boxCollider = &collider;
    if (Owner().ChildCount() > 0) {
        auto& body = Owner().Child(0).GetTransform();
        // The offset is applied to the drawn body in reverse, so the collider needs nothing but
        // its size.
        body.SetLocalPosition(body.LocalPosition() - row.ColliderOffset);
    }
    IsUnderFinger = false;
    _isEnabled = true;
    _isStaying = false;
    _isCloseGestalt = false;
    _isFlyingHome = false;
    _destinationPoint = _swarmManager->BasePoint();
    _defaultScale = defaultScale;
    // Tells the swarm whether this fish counts as in the sea before it has moved at all. Without a
    // path it is None, which counts neither as in the sea nor as outside.
    _targetPositionType = _fishPath.WayPoints.empty() ? SwarmPointType::None : _fishPath.WayPoints.front()->PointType;
    if (Settings->IdleParticles && SpineController) {
        auto& spine = SpineController->GetTransform();
        auto& bubbles = engine::CloneSceneObject(Settings->IdleParticles.Get(), &SpineController->Owner());
        auto local = spine.LocalPosition();
        // Cancels the spine's own offset: a spine at (0.3, -0.2) puts the bubbles at (-0.3, 0.2)
        // within it, back over its parent's origin when the spine is not scaled or turned.
        bubbles.GetTransform().SetLocalPosition({-local.x, -local.y, 0});
        bubbles.GetTransform().SetLocalScale({2, 2, 0});
        bubbles.SetActive(true);
    }
}

void FishBehaviour::OnStarted() {
    if (!SpineController || !SpineController->HasData()) return;
    // The listener keeps a handle, not a bare pointer, and tests it before use, as the event could
    // outlast the fish.
    engine::Handle<FishBehaviour> self(this);
    _eventListener =
        SpineController->State().EventFired.Add([self](engine::TrackEntry&, const engine::SkeletonEvent& e) {
            if (!self || !e.data || e.data->name != "sound" || !self->_audioController) return;
            self->_audioStream = self->_audioController->PlaySound(engine::EnumKey(ColorFishAudioEnum::Soap_bubbles),
                                                                   AudioGroupType::Effects, false);
        });
}

void FishBehaviour::OnDestroyed() {
    if (_eventListener && SpineController && SpineController->HasData())
        SpineController->State().EventFired.Remove(_eventListener);
    StopAudio();
    // The one tap effect goes back out of view rather than with the fish.
    if (IsCorrect()) SetTapParticlesStatus(false);
}

void FishBehaviour::StopAudio() { _audioStream.Stop(); }

// Stops the tweens tied to the holder, the intro and the path sequence among them. CancelMovement
// is narrower and stops the path sequence alone.
void FishBehaviour::KillTweens() {
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(Owner());
    _regularMovementTween = {};
}

void FishBehaviour::OnTouch() {
    GameUnitBehaviour::OnTouch();
    IsUnderFinger = true;
    if (_audioController) {
        _audioController->PlaySound(engine::EnumKey(ColorFishAudioEnum::Bubbles_11), AudioGroupType::Effects, false);
        if (IsCorrect())
            _audioStream = _audioController->PlaySound(engine::EnumKey(ColorFishAudioEnum::Water_holding),
                                                       AudioGroupType::Effects, false);
    }
    // The old reaction has to stop before the new one starts: a Swim routine still running would
    // later put the idle animation over the holding one.
    StopReaction();
    PlayReaction(GameUnitAnimation::Holding);
    if (_swarmManager) _swarmManager->FishIsUnderFinger(engine::Handle<FishBehaviour>(this), true);
}

void FishBehaviour::OnRelease() {
    // A hold can end by press-up, by a lost pointer or at the castle, and the first to come clears
    // the flag. A press-up after a drop at the castle stops here, so it does not raise
    // CorrectFishEarlyRelease.
    if (!IsUnderFinger) return;
    StopReaction();
    StopAudio();
    ProcessRelease();
    if (_swarmManager) {
        _swarmManager->FishIsUnderFinger(engine::Handle<FishBehaviour>(this), false);
        if (IsCorrect()) _swarmManager->CorrectFishEarlyRelease();
    }
}

// Runs when the finger lets go and can run again when the swarm's release wait is over. The flag
// is cleared first because DoPath does nothing for a held fish.
void FishBehaviour::ProcessRelease() {
    IsUnderFinger = false;
    DoPath(0, 0, false, false);
    SetTapParticlesStatus(false);
    PlayReaction(GameUnitAnimation::Swim);
}

void FishBehaviour::Execute(float) {
    if (IsUnderFinger) {
        if (_swarmManager) _swarmManager->InteractedWithFish();
        // Repeated each frame of the hold, so that a swim started meanwhile cannot pull the fish
        // off the finger.
        KillTweens();
        FollowFinger(FingerLift, true);
        CastleTest();
    } else if (_isStaying && _isEnabled && _fishPath.CurrentPoint() &&
               _fishPath.CurrentPoint()->PointType != SwarmPointType::OutOfScreen && _swarmManager &&
               !_swarmManager->IsWaitingRelease(*this)) {
        // A fish that has run out of path gets a new point. The level's colour stays on the screen
        // and reserves its place; other colours leave for an outside point that several of them
        // may share.
        auto point = IsCorrect() ? _swarmManager->GetEmptySwarmPoint(true, SwarmPointType::OnScreen)
                                 : _swarmManager->GetEmptySwarmPoint(false, SwarmPointType::OutOfScreen);
        if (point) {
            AppendPoint(std::move(point));
            DoPath(0, 0, false, false);
        }
    }
    CheckFlip(HeldTurnDistance);
}

void FishBehaviour::CastleTest() {
    if (!IsUnderFinger || !_swarmManager) return;
    // Compares x and y only, since fish of the level's colour swim at a depth set by the camera,
    // not by the castle.
    if (glm::distance(glm::vec2(GetTransform().Position()), glm::vec2(_destinationPoint)) > CastleReach) return;
    engine::Handle<FishBehaviour> self(this);
    if (IsCorrect()) {
        // Needs no clean-up here: the call disables the fish, which also ends its hold.
        _swarmManager->OnFishMovedToCastle(self);
        return;
    }
    _swarmManager->OnIncorrectFishMovedToCastle(self);
    // The hold must be over before DoPath below, which would otherwise refuse to move the fish.
    IsUnderFinger = false;
    // The follow routine is stopped by hand so that it cannot set the position during the dash,
    // and its id is emptied so that a later hold can start a new one.
    if (_underFingerSequence) StopRoutine(*std::exchange(_underFingerSequence, std::nullopt));
    StopReaction();
    PlayReaction(GameUnitAnimation::InCorrect);
    if (auto point = _swarmManager->GetEmptySwarmPoint(true, SwarmPointType::OutOfScreen)) AppendPoint(point);
    // Waits for the length of the mistake animation, then dashes to the last point in a fixed
    // time, however far away it is.
    DoPath(AnimationDuration(MistakeAnimation), MistakeDashSeconds, true, true);
}

void FishBehaviour::AppendPoint(std::shared_ptr<SwarmPoint> point) { _fishPath.WayPoints.push_back(std::move(point)); }

// Gives the points already passed back to the grid and keeps Current on the same point. With four
// points and Current at 2, points 0 and 1 are freed and erased, two remain and Current becomes 0.
void FishBehaviour::FreePointsBeforeCurrent() {
    if (!_fishPath.Current) return;
    size_t current = *_fishPath.Current;
    for (size_t i = 0; i < current && i < _fishPath.WayPoints.size(); ++i) _fishPath.WayPoints[i]->IsEmpty = true;
    _fishPath.WayPoints.erase(_fishPath.WayPoints.begin(),
                              _fishPath.WayPoints.begin() + static_cast<std::ptrdiff_t>(current));
    _fishPath.Current = 0;
}

// Starts the swim to the next point of the path, or marks the fish as staying when there is none.
// `speed` is a pace, or a duration in seconds when `byTime` is set. With `moveToLast` the points
// before the last are given up first, even if the fish is held or disabled and does not move now.
void FishBehaviour::DoPath(float delay, float speed, bool byTime, bool moveToLast) {
    if (moveToLast && !_fishPath.WayPoints.empty()) {
        _fishPath.Current = _fishPath.WayPoints.size() - 1;
        FreePointsBeforeCurrent();
    }
    if (IsUnderFinger || !_isEnabled) return;
    if (!_fishPath.Current) {
        if (_fishPath.WayPoints.empty()) {
            _isStaying = true;
            return;
        }
        _fishPath.Current = moveToLast ? _fishPath.WayPoints.size() - 1 : 0;
    } else if (!NeedToGoOn(moveToLast)) {
        return;
    }
    FreePointsBeforeCurrent();
    InvokeMove(speed, byTime, delay);
}

// More than a question: it may advance Current to the next point or mark the fish as staying. True
// means there is somewhere to swim, either because the current point is not reached yet or because
// another follows it.
bool FishBehaviour::NeedToGoOn(bool moveToLast) {
    if (moveToLast && !_fishPath.WayPoints.empty()) {
        _fishPath.Current = _fishPath.WayPoints.size() - 1;
        return true;
    }
    if (!_fishPath.WayPoints.empty() && _fishPath.CurrentPoint()) {
        if (!Owner().ActiveInHierarchy()) return false;
        glm::vec2 to = glm::vec2(_fishPath.CurrentPoint()->WayPoint) - glm::vec2(GetTransform().Position());
        // Both sides are squared, which saves a root; a limit of 0.01 would mean a distance of
        // 0.1.
        if (glm::length2(to) >= ArrivalSquaredDistance) return true;
        if (*_fishPath.Current + 1 < _fishPath.WayPoints.size()) {
            ++*_fishPath.Current;
            return true;
        }
    }
    _isStaying = true;
    return false;
}

void FishBehaviour::InvokeMove(float speed, bool byTime, float delay) {
    auto* point = _fishPath.CurrentPoint();
    if (!point) return;
    // Speeds up to SlowSpeedLimit, 0 included, are replaced by the default, which is how callers
    // passing 0 get the usual pace.
    const float pace = (std::abs(speed) <= SlowSpeedLimit ? DefaultSpeed : speed) *
                       FishSettings::Of(GameUnitType::Fish)->SpeedModificator;
    // Constant pace makes the time depend on the distance: 6 units at a pace of 2 take 3 seconds.
    // The value is not used when the caller gave a duration.
    const float seconds = glm::distance(GetTransform().Position(), point->WayPoint) / pace;
    KillTweens();
    glm::vec3 target = point->WayPoint;
    if (IsCorrect()) {
        auto* camera = engine::SceneCamera::Main();
        // Puts the level's colour 5 units along z from the camera, so a camera at -10 gives -5.
        // Other fish keep the depth of their point.
        target.z = (camera ? camera->GetTransform().Position().z : 0) + 5;
    }
    auto move = engine::DoMove(GetTransform(), target, byTime ? speed : seconds);
    move->SetEase(IsCorrect() ? engine::Ease::InOutQuad : engine::Ease::Linear);
    engine::Handle<FishBehaviour> self(this);
    auto sequence = engine::New<engine::Sequence>();
    sequence->AppendInterval(delay);
    // Runs after the delay, when the fish really sets off. A reaction still in progress keeps its
    // animation.
    sequence->AppendCallback([self] {
        if (!self) return;
        if (!self->_currentStateSequence) self->SetAnimation(IdleAnimation, true);
        self->_isStaying = false;
    });
    sequence->Append(move);
    sequence->OnComplete([self] {
        if (self) self->OnMoveCompleted();
    });
    sequence->SetTarget(Owner());
    _regularMovementTween = sequence;
}

void FishBehaviour::OnMoveCompleted() {
    auto* point = _fishPath.CurrentPoint();
    if (!point) return;
    // Changes on arrival, so a fish on its way out still counts as in the sea until it gets there.
    _targetPositionType = point->PointType;
    if (point->PointType == SwarmPointType::OutOfScreen) {
        // The path pauses here: the fish waits outside until the swarm calls it back.
        if (_swarmManager) _swarmManager->OnFishOutOfScreen(engine::Handle<FishBehaviour>(this));
    } else {
        DoPath(0, 0, false, false);
    }
}

// The flight home is not kept in this field, so the release handling that follows a right drop
// does not stop it here.
void FishBehaviour::CancelMovement() {
    if (_regularMovementTween) _regularMovementTween->Kill();
    _regularMovementTween = {};
}

void FishBehaviour::TurnOffUnitMovement() { KillTweens(); }

// The path was kept while the movement was off, so the fish goes on to the point it had not
// reached.
void FishBehaviour::TurnOnUnitMovement() { DoPath(0, 0, false, false); }

engine::Ref<engine::Tween> FishBehaviour::DoIntro(float delay) {
    auto sequence = engine::New<engine::Sequence>();
    auto grow = engine::DoScale(GetTransform(), _defaultScale, IntroSeconds);
    grow->SetEase(engine::Ease::OutBack, 1.70158f);
    // Without a point to go to, the fish grows on the spot.
    glm::vec3 to = GetTransform().Position();
    if (static_cast<size_t>(_fishPath.PointIndex) < _fishPath.WayPoints.size())
        to = _fishPath.WayPoints[static_cast<size_t>(_fishPath.PointIndex)]->WayPoint;
    auto move = engine::DoMove(GetTransform(), to, IntroSeconds);
    engine::Handle<FishBehaviour> self(this);
    move->OnComplete([self] {
        if (!self) return;
        auto& path = self->_fishPath;
        if (path.WayPoints.size() > 1) {
            path.WayPoints.front()->IsEmpty = true;
            path.WayPoints.erase(path.WayPoints.begin());
        }
        // The intro leaves Current unset, so this heads for the first remaining point within half
        // a second. If that is the point just reached, only the depth is left to change.
        self->DoPath(0, 0.5f, true, false);
    });
    sequence->AppendInterval(delay);
    sequence->Append(grow);
    sequence->Join(move);
    sequence->SetTarget(Owner());
    return sequence;
}

void FishBehaviour::RemoveFromOutOfScreen() {
    // Set before the fish has moved, because the swarm recounts right after this call and must see
    // it as in the sea.
    _targetPositionType = SwarmPointType::OnScreen;
    if (_swarmManager)
        if (auto point = _swarmManager->GetEmptySwarmPoint(true, SwarmPointType::OnScreen)) AppendPoint(point);
    DoPath(0, 0, false, false);
}

void FishBehaviour::RemoveFishOutOfScreen(float delay) {
    if (_swarmManager)
        if (auto point = _swarmManager->GetEmptySwarmPoint(true, SwarmPointType::OutOfScreen)) AppendPoint(point);
    // Goes straight to the point just added and gives up whatever was left of the path.
    DoPath(delay, LeaveSpeed, false, true);
}

void FishBehaviour::DoFinalMove(glm::vec3 castlePosition) {
    StopAudio();
    SetTapParticlesStatus(false);
    // The fish will not swim again in this level, so its points go back to the grid for the
    // others.
    for (auto& point : _fishPath.WayPoints) point->IsEmpty = true;
    _isFlyingHome = true;
    SetAnimation(IdleAnimation, true);
    // Has to precede the tweens below, so that it cannot stop the flight it makes way for.
    KillTweens();
    auto& transform = GetTransform();
    engine::DoScale(transform, glm::vec3(0), FinalMoveSeconds)->SetEase(engine::Ease::InBack, 1.70158f);
    engine::DoRotate(transform, glm::vec3(0, 0, 359), FinalMoveSeconds);
    auto move = engine::DoMove(transform, castlePosition, FinalMoveSeconds);
    move->SetEase(engine::Ease::InSine);
    engine::Handle<FishBehaviour> self(this);
    move->OnComplete([self, castlePosition] {
        if (!self) return;
        // Set before the flying flag is cleared and the swarm is told, so the fish counts as
        // either flying or home throughout and is not offered to touch in between.
        self->_isCloseGestalt = true;
        self->_isFlyingHome = false;
        if (self->_swarmManager) self->_swarmManager->OnFishMovedToWindow(castlePosition);
    });
}

void FishBehaviour::SetEnabledStatus(bool enabled) {
    SetInteractiveStatus(enabled);
    _isEnabled = enabled;
    // Ends the hold whichever value was passed; the follow routine sees it at its next check and
    // stops.
    IsUnderFinger = false;
}

// Affects touch alone. A fish closed this way still swims, unlike one disabled by
// SetEnabledStatus.
void FishBehaviour::SetInteractiveStatus(bool interactive) {
    if (_boxCollider) _boxCollider->SetEnabled(interactive);
}

void FishBehaviour::SetTapParticlesStatus(bool on) {
    if (IsCorrect() && Settings && Settings->TapParticles) {
        // One effect from the settings serves the level's colour: it moves under the held fish and
        // is parked far off when the hold ends. The system is paused while its parent changes, and
        // the local position is set afterwards because it is relative to the new parent.
        auto& tap = Settings->TapParticles.Get();
        auto* system = tap.GetComponentInChildren<engine::ParticleSystem>(true);
        if (system) system->Pause();
        tap.SetParent(on ? &Owner() : nullptr, true);
        if (system) {
            system->Resume();
            system->Play();
        }
        tap.GetTransform().SetLocalPosition(on ? glm::vec3(0, 0, -1) : glm::vec3(2500, 500, 0));
        tap.GetTransform().SetLocalScale({2.35f, 2.35f, 1});
    }
    // OnDestroyed also comes through here, when the holder's children are no longer to be touched.
    if (Owner().IsDestroyQueued() || Owner().ChildCount() == 0) return;
    if (auto* bubbles = Owner().Child(0).GetComponentInChildren<engine::ParticleSystem>(true))
        bubbles->maxParticles = on ? 0 : 5;
}

void FishBehaviour::PlayReaction(GameUnitAnimation reaction) {
    // Swim follows a release, which has just put the tap effect away, so it must not bring it
    // back.
    if (reaction != GameUnitAnimation::Swim) SetTapParticlesStatus(true);
    _currentStateSequence = StartRoutine(ReactionRoutine(reaction));
}

void FishBehaviour::StopReaction() {
    // The id is emptied as it is taken, so nothing mistakes the stopped routine for a running one.
    if (_currentStateSequence) StopRoutine(*std::exchange(_currentStateSequence, std::nullopt));
}

// While its id is set, a swim that starts does not put the idle animation over the reaction. The
// looping animations for holding and mistakes play on after the routine has ended.
engine::Task<> FishBehaviour::ReactionRoutine(GameUnitAnimation reaction) {
    int frames = 1;
    switch (reaction) {
        case GameUnitAnimation::Swim: {
            // Lets the animation already on the track finish before idle replaces it, checking
            // once a frame.
            while (SpineController && SpineController->HasData()) {
                auto* entry = SpineController->State().Current(0);
                if (!entry || entry->IsComplete()) break;
                co_await engine::NextFrame();
            }
            SetAnimation(IdleAnimation, true);
            frames = 2;
            break;
        }
        case GameUnitAnimation::InCorrect:
            if (_audioController)
                _audioController->PlaySound(engine::EnumKey(ColorFishAudioEnum::Mistake_6), AudioGroupType::Effects,
                                            false);
            SetAnimation(MistakeAnimation, true);
            break;
        case GameUnitAnimation::Holding:
            SetAnimation(DragAnimation, true);
            break;
        default:
            break;
    }
    // Keeps the id set for a frame or two more, two after Swim, before swims may choose the
    // animation again.
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    _currentStateSequence.reset();
}

}  // namespace games::color_fish
