/*
 * Takes a guide from a pool, flies it in, between strokes and out again, and separately sends
 * decorations along random paths. PlayerSystem::GetPlayer must come before the flights, since it
 * chooses both the guide and the PlayerAnimation that they use. A flight tweens a progress from 0
 * to 1 and passes points of the path to Player::Move, which only raises a flag; Update then turns
 * that flag into a moving animation and StopMove brings back the idle one. DisposePlayer finally
 * raises the event that returns the guide.
 */
#include "games/tracing/common/tracing_players.hpp"

#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/tracing/common/tracing_game_steps.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games::tracing {
void Player::Fields(engine::FieldTable<Player>& t) {
    t.Inherit<PointerBehaviour>();
    t.Add("inverseFlip", &Player::_inverseFlip);
    t.Add("flyAudioType", &Player::_flyAudioType);
    t.Add("swipeReactionAudioType", &Player::_swipeReactionAudioType);
    t.Add("spineAnimationUsing", &Player::SpineAnimationUsing);
    t.Add("skeletonAnimation", &Player::SkeletonAnimation);
    t.Add("idleAnimation", &Player::IdleAnimation);
    t.Add("movingAnimation", &Player::MovingAnimation);
    t.Add("mixDuration", &Player::MixDuration);
}

// Runs on each draw from the pool. The scale is read before any flight can mirror it, and
// ResetPoolItem later restores it from _originalSize.
void Player::Initialize(engine::Handle<core::audio::AudioController> audio) {
    StopMove();
    _audioController = std::move(audio);
    glm::vec3 scale = GetTransform().LocalScale();
    _originalSize = {scale.x, scale.y};
    GetTransform().SetLocalPosition({0, 0, -0.1f});
    Owner().SetActive(true);
}

// Only marks the guide as moving. The animation is switched in Update, so many moves within a
// frame cost one switch at most.
void Player::Move(glm::vec2 point, glm::vec2 lookAt) {
    PointerBehaviour::Move(point, lookAt);
    IsMoving = true;
}

void Player::StopMove() {
    IsMoving = false;
    if (!SpineAnimationUsing) return;
    PlayAnimation(IdleAnimation, true);
    CurrentAnimationName = IdleAnimation;
}

void Player::Update(const engine::FrameTime&) {
    // The name check makes the switch happen once: after Idle gives way to Walk, later frames
    // return here until StopMove sets Idle again.
    if (!SpineAnimationUsing || !IsMoving || CurrentAnimationName != IdleAnimation) return;
    PlayAnimation(MovingAnimation, true);
    CurrentAnimationName = MovingAnimation;
}

engine::Ref<engine::TrackEntry> Player::PlayAnimation(const std::string& name, bool loop) {
    auto* skeleton = SkeletonAnimation.TryGet();
    // An empty result is normal for a guide without a skeleton or its data; callers must be ready
    // for it.
    if (!SpineAnimationUsing || !skeleton || !skeleton->HasData()) return {};
    auto entry = skeleton->State().SetAnimation(0, name, loop);
    entry->mixDuration = MixDuration;
    return entry;
}

void Player::FlipPlayer(bool left) {
    glm::vec3 scale = GetTransform().LocalScale();
    // Taking the absolute value first makes repeated calls harmless. With _inverseFlip off, left
    // gives a positive x and right a negative one; with it on, the signs swap.
    scale.x = (left != _inverseFlip) ? std::abs(scale.x) : -std::abs(scale.x);
    GetTransform().SetLocalScale(scale);
}

void Player::PlayMoveInSceneSound() {
    if (auto* audio = _audioController.TryGet()) audio->PlaySound(engine::EnumKey(_flyAudioType));
}

void Player::ResetPoolItem() {
    Owner().SetActive(false);
    GetTransform().SetLocalScale({_originalSize, 0});
    GetTransform().SetLocalPosition(glm::vec3(0));
    // ChangePathAsync shrinks the view to zero, so a guide returned in the middle of a hop would
    // otherwise come back invisible.
    if (auto* view = View()) view->GetTransform().SetLocalScale(glm::vec3(1));
}

void HedgehogPlayer::Fields(engine::FieldTable<HedgehogPlayer>& t) {
    t.Inherit<Player>();
    t.Add("startMovingAnimation", &HedgehogPlayer::_startMovingAnimation);
    t.Add("endMovingAnimation", &HedgehogPlayer::_endMovingAnimation);
}

void HedgehogPlayer::InitializeItem() {
    Player::InitializeItem();
    // The new token is not used; the call is made to cancel any animation chain still running.
    RenewChain();
}

void HedgehogPlayer::Initialize(engine::Handle<core::audio::AudioController> audio) {
    Player::Initialize(std::move(audio));
    // The base class calls StopMove, but the override here returns early for a hedgehog that is
    // not moving, so the idle chain is started explicitly. If StopMove did start one, RenewChain
    // cancels it.
    foundation::FrameTaskExtensions::Run(IdleAnimationAsync(RenewChain()));
}

void HedgehogPlayer::StopMove() {
    // Repeated calls while standing must not restart the settling animation, hence the check of
    // IsMoving.
    if (!SpineAnimationUsing || !IsMoving) return;
    IsMoving = false;
    foundation::FrameTaskExtensions::Run(IdleAnimationAsync(RenewChain()));
}

void HedgehogPlayer::Update(const engine::FrameTime&) {
    // The settling animation counts as standing too, so the hedgehog can set off again before it
    // has reached its idle loop.
    if (!IsMoving || (CurrentAnimationName != IdleAnimation && CurrentAnimationName != _endMovingAnimation)) return;
    foundation::FrameTaskExtensions::Run(MoveAnimationAsync(RenewChain()));
    // Set at once, although the start animation plays first; otherwise the next frame could start
    // a second chain.
    CurrentAnimationName = MovingAnimation;
}

void HedgehogPlayer::OnDestroyed() {
    _animationSource.Cancel();
    Player::OnDestroyed();
}

// Keeps a single chain in charge of the track: cancelling the old source makes the earlier chain
// stop at its next check, and the fresh source gives the new one a token that is not yet
// cancelled.
engine::CancellationToken HedgehogPlayer::RenewChain() {
    _animationSource.Cancel();
    _animationSource = engine::CancellationSource();
    return _animationSource.Token();
}

// Waits by the scheduler's clock, not by an event of the track: an animation of 0.8 seconds begun
// at time 10 ends the wait at 10.8. Without a track entry the duration is 0 and there is nothing
// to wait for. Cancellation also ends the wait normally, so callers must check the token
// themselves.
engine::Task<> HedgehogPlayer::PlayOnceAsync(std::string name, engine::CancellationToken token) {
    auto entry = PlayAnimation(name, false);
    float duration = entry ? entry->Duration() : 0;
    double until = engine::Scheduler::Current().Time().time + duration;
    co_await engine::Until(
        [token, until] { return token.IsCancelled() || engine::Scheduler::Current().Time().time >= until; });
}

engine::Task<> HedgehogPlayer::IdleAnimationAsync(engine::CancellationToken token) {
    engine::Handle<HedgehogPlayer> self(this);
    if (_firstIdleAnimationPlayed) {
        CurrentAnimationName = _endMovingAnimation;
        co_await PlayOnceAsync(_endMovingAnimation, token);
        // A newer chain may have taken over during the wait, or the object may be gone; going on
        // would put the idle loop over the newer animation.
        if (!self || token.IsCancelled()) co_return;
    }
    CurrentAnimationName = IdleAnimation;
    PlayAnimation(IdleAnimation, true);
    _firstIdleAnimationPlayed = true;
}

engine::Task<> HedgehogPlayer::MoveAnimationAsync(engine::CancellationToken token) {
    engine::Handle<HedgehogPlayer> self(this);
    co_await PlayOnceAsync(_startMovingAnimation, token);
    if (!self || token.IsCancelled()) co_return;
    PlayAnimation(MovingAnimation, true);
}

float RandomValue::Get() const { return foundation::PelloRandom::Range(_min, _max); }

void RandomValue::Fields(engine::FieldTable<RandomValue>& t) {
    t.Add("min", &RandomValue::_min);
    t.Add("max", &RandomValue::_max);
}

void RandomMove::Fields(engine::FieldTable<RandomMove>& t) {
    t.Add("targetMovable", &RandomMove::_targetMovable).Required();
    t.Add("paths", &RandomMove::_paths).Required();
    t.Add("interval", &RandomMove::_interval);
    t.Add("moveDuration", &RandomMove::_moveDuration);
    t.Add("ease", &RandomMove::_ease);
}

void RandomMove::OnEnabled() {
    // A cancelled source stays cancelled, so each enabling needs a new one for the moves that link
    // to its token.
    _routines = engine::CancellationSource();
    ScheduleNext();
}

void RandomMove::OnDisabled() {
    // The pending call lives on; it finds the object inactive and lets the chain rest.
    _routines.Cancel();
}

void RandomMove::OnDestroyed() {
    _routines.Cancel();
    // Unlike disabling, destruction also drops the pending call, as there is no later enabling
    // that could replace it.
    foundation::CoroutineRunner::StopInvoke(_pending);
    Component::OnDestroyed();
}

void RandomMove::ScheduleNext() {
    // Leaves one pending call at most. If the scenery is disabled and enabled again before the old
    // call is due, that call is dropped and a new interval is drawn.
    foundation::CoroutineRunner::StopInvoke(_pending);
    engine::Handle<RandomMove> self(this);
    _pending = foundation::CoroutineRunner::Invoke(_interval.Get(), [self] {
        if (auto* live = self.TryGet()) live->MoveRandomly();
    });
}

void RandomMove::MoveRandomly() {
    // Returning here schedules nothing, so the chain stops until OnEnabled starts it again.
    if (!Owner().ActiveInHierarchy() || _paths.empty() || !_targetMovable) return;
    // The index relies on the integer Range leaving out its upper bound: with three paths the draw
    // gives 0, 1 or 2.
    auto& path = _paths[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(_paths.size())))];
    if (!path) return;
    // A path without points has not been built yet; it is built on first use, before its start
    // point is read.
    if (path->PathPoints.empty()) path->Initialize();
    _targetMovable->GetTransform().SetPosition({path->StartPoint(), 0});
    _targetMovable->SetActive(true);
    engine::Handle<RandomMove> self(this);
    // The next interval is drawn only after the move has completed, so the moves of this chain do
    // not overlap. With the default values, a decoration travels for 2 to 3 seconds and then rests
    // for 3 to 6.
    Move(_targetMovable, path, _moveDuration.Get(), _ease, [self] {
        auto* live = self.TryGet();
        if (!live) return;
        if (auto* target = live->_targetMovable.TryGet()) target->SetActive(false);
        live->ScheduleNext();
    });
}

void RandomMove::Move(engine::Handle<engine::SceneObject> target, engine::Handle<paths::Path> path, float duration,
                      engine::Ease ease, std::function<void()> onComplete) {
    foundation::FrameTaskExtensions::Run(
        MoveAsync(std::move(target), std::move(path), duration, ease, std::move(onComplete)));
}

engine::Task<> RandomMove::MoveAsync(engine::Handle<engine::SceneObject> target, engine::Handle<paths::Path> path,
                                     float duration, engine::Ease ease, std::function<void()> onComplete) {
    // Shared by the getter and the setter, which are copied into the tween and cannot refer to a
    // local variable of this coroutine.
    auto progress = std::make_shared<float>(0.0f);
    auto tween = engine::Tween::To([progress] { return *progress; },
                                   [progress, target, path](float t) {
                                       *progress = t;
                                       if (target && path) target->GetTransform().SetPosition({path->GetPoint(t), 0});
                                   },
                                   1.0f, duration);
    tween->SetEase(ease).SetTarget(Owner());
    // Leaving the game or disabling the scenery stops the move, and nothing follows it.
    auto stop = engine::CancellationSource::Linked({engine::TaskScope::CurrentToken(), _routines.Token()});
    co_await tween->AwaitCompletion(stop.Token());
    if (onComplete) onComplete();
}

void PlayerAnimation::Fields(engine::FieldTable<PlayerAnimation>& t) {
    t.Add("showDuration", &PlayerAnimation::_showDuration);
    t.Add("hideDuration", &PlayerAnimation::_hideDuration);
    t.Add("inDuration", &PlayerAnimation::_inDuration);
    t.Add("outDuration", &PlayerAnimation::_outDuration);
    t.Add("inCurve", &PlayerAnimation::_inCurve).Required();
    t.Add("outCurve", &PlayerAnimation::_outCurve).Required();
}

void PlayerAnimation::Move(Player& player, const paths::Path& path, float t) {
    glm::vec2 point = path.GetPoint(t);
    // The second argument is the next point along the path, so the guide looks where it is
    // heading.
    player.Move(point, path.GetNextPoint(point));
}

void PlayerAnimation::PlayShowParticles(Player& player) {
    if (auto* particles = _particlesSystem.TryGet())
        particles->PlayParticle(TracingLettersParticleType::ShapeFire, player.GetTransform().Position());
}

engine::Task<> PlayerAnimation::InAnimationAsync(engine::Handle<Player> player, engine::Handle<paths::Path> path) {
    player->Owner().SetActive(true);
    player->FlipPlayer(true);
    // The curve's end is pinned to the start of this stroke, and only then is the curve rebuilt,
    // so that the flight lands exactly where tracing begins. The curve itself is changed and
    // carries the new end into later flights.
    _inCurve->ChangeEndPoint({path->StartPoint(), 0});
    _inCurve->Initialize();
    player->Move(_inCurve->StartPoint(), _outCurve->EndPoint());
    player->PlayMoveInSceneSound();
    co_await PathMoveAnimationAsync(player, _inCurve, _inDuration);
}

engine::Task<> PlayerAnimation::OutAnimationAsync(engine::Handle<Player> player, engine::Handle<paths::Path> path) {
    player->FlipPlayer(true);
    // The mirror of the flight in: the curve now begins where the stroke ends, and must be rebuilt
    // before it is flown.
    _outCurve->ChangeStartPoint({path->EndPoint(), 0});
    _outCurve->Initialize();
    co_await PathMoveAnimationAsync(player, _outCurve, _outDuration);
}

engine::Task<> PlayerAnimation::PathMoveAnimationAsync(engine::Handle<Player> player, engine::Handle<paths::Path> path,
                                                       float duration) {
    engine::Handle<effects::PoolableParticle> fire;
    // The fire trail is optional. Without a particle system, or when the pool yields no suitable
    // item, the flight goes on without it.
    if (auto* particles = _particlesSystem.TryGet()) {
        auto* item = dynamic_cast<effects::PoolableParticle*>(
            particles->ParticlesPool().GetObjectFromPool(engine::EnumKey(TracingLettersParticleType::PlayerFire)));
        if (item) {
            fire = item;
            // Parented to the guide and put at its origin, so the trail follows without being
            // moved by the tween.
            item->Owner().SetParent(&player->Owner(), false);
            item->GetTransform().SetLocalPosition(glm::vec3(0));
            item->Owner().SetActive(true);
            if (item->Owner().ActiveInHierarchy()) item->Play(false);
        }
    }
    auto progress = std::make_shared<float>(0.0f);
    auto tween = engine::Tween::To([progress] { return *progress; },
                                   [progress, player, path](float t) {
                                       *progress = t;
                                       // Both handles are checked on each step, since the guide or
                                       // the path can be destroyed while the tween still runs.
                                       if (player && path) Move(*player, *path, t);
                                   },
                                   1.0f, duration);
    tween->SetEase(engine::Ease::InOutSine).SetTarget(player->Owner());
    // The steps of the flight keep IsMoving set through Player::Move, so the guide has to be told
    // to stand once it arrives.
    tween->OnComplete([player] {
        if (auto* live = player.TryGet()) live->StopMove();
    });
    co_await AwaitTween(tween);
    // The trail goes back once, whatever ended the flight.
    if (auto* live = fire.TryGet()) live->OnReturnToPool()(live);
}

engine::Task<> PlayerAnimation::ChangePathAsync(engine::Handle<Player> player,
                                                engine::Handle<paths::ShapePath> shapePath) {
    _scaledDown();
    auto* view = player->View() ? player->View() : &player->Owner();
    auto down = engine::DoScale(view->GetTransform(), glm::vec3(0), _hideDuration);
    down->SetEase(engine::Ease::InQuart);
    co_await AwaitTween(down);
    if (!player || !shapePath) co_return;
    // Turning and moving happen while the scale is zero, so the jump between strokes is not seen.
    player->FlipPlayer(shapePath->Inside());
    auto& path = shapePath->Path();
    player->Move(path.StartPoint(), path.GetNextPoint(path.StartPoint()));
    _scaledUp();
    auto up = engine::DoScale(view->GetTransform(), glm::vec3(1), _showDuration);
    up->SetEase(engine::Ease::OutQuad);
    co_await AwaitTween(up);
    // The single Move above has set IsMoving, which would leave a skeletal guide walking on the
    // spot.
    if (player) player->StopMove();
}

void PlayerAnimationData::Fields(engine::FieldTable<PlayerAnimationData>& t) {
    t.Add("type", &PlayerAnimationData::Type).Required();
    t.Add("animation", &PlayerAnimationData::Animation).Required();
}

void PlayerPoolController::Fields(engine::FieldTable<PlayerPoolController>& t) {
    t.Add("pool", &PlayerPoolController::_pool).Required();
}

void PlayerPoolController::Initialize(const std::vector<PlayerData>& playerData) {
    _tasks.clear();
    _tasks.reserve(playerData.size());
    for (const auto& data : playerData) {
        // A type is pooled once however often it is listed: entries of types A, A and B give two
        // tasks. The first entry's prefab is the one used.
        bool listed = std::any_of(_tasks.begin(), _tasks.end(),
                                  [&](const PlayerPoolTask& task) { return task._playerType == data.Type; });
        if (listed) continue;
        PlayerPoolTask task;
        task._playerType = data.Type;
        task._playerPrefab = data.PlayerView;
        _tasks.push_back(task);
    }
    // The pool receives pointers into _tasks, so the groups are added only after the list is
    // complete; growing it later could move the tasks and leave those pointers dangling.
    for (const auto& task : _tasks) _pool->AddGroupToPool(&task);
}

void PlayerSystem::Fields(engine::FieldTable<PlayerSystem>& t) {
    t.Add("playerPoolController", &PlayerSystem::_playerPoolController).Required();
    t.Add("playerAnimationData", &PlayerSystem::_playerAnimationData).Required();
}

void PlayerSystem::Initialize(engine::Handle<core::audio::AudioController> audio, std::vector<PlayerData> playersData,
                              engine::Handle<TraceSymbolsParticlesSystem> particles) {
    _playerData = std::move(playersData);
    _playerPoolController->Initialize(_playerData);
    _audioController = std::move(audio);
    _particleSystem = std::move(particles);
}

Player& PlayerSystem::GetPlayer() {
    // An empty list is accepted as long as a type has been set, because nothing then needs to be
    // drawn.
    if (_playerData.empty() && _playerTypeToLook == PlayerType::None)
        throw std::logic_error("The guide system has no guides");
    PlayerType type = _playerTypeToLook;
    if (!_playerData.empty()) {
        // Repeated entries act as weights: with A, A and B, A is drawn two times out of three. The
        // draw is made even when a type is set and its result ignored, so the random sequence
        // advances the same way in both cases.
        auto drawn = _playerData[static_cast<size_t>(
                                     foundation::PelloRandom::Range(0, static_cast<int32_t>(_playerData.size())))]
                         .Type;
        if (type == PlayerType::None) type = drawn;
    }
    auto* player = dynamic_cast<Player*>(_playerPoolController->Pool().GetObjectFromPool(engine::EnumKey(type)));
    // The cast gives null both for a missing object and for one that is not a Player, so both end
    // in this error.
    if (!player) throw std::runtime_error(fmt::format("There is no guide {}", engine::EnumName(type)));
    _currentPlayer = player;
    // Cleared before the search, so that a type without an animation is reported below instead of
    // flying with the previous guide's. When a type is listed twice, the first entry wins.
    _currentPlayerAnimation = {};
    for (const auto& data : _playerAnimationData)
        if (data.Type == type) {
            _currentPlayerAnimation = data.Animation;
            break;
        }
    if (!_currentPlayerAnimation)
        throw std::logic_error(fmt::format("Player animation for {} not found", engine::EnumName(type)));
    // The particle system is not among the animation's declared fields; it is handed over here,
    // before a flight can ask for the trail.
    _currentPlayerAnimation->_particlesSystem = _particleSystem;
    player->Initialize(_audioController);
    // Must follow Initialize, which shows the guide. It stays hidden until the flight in activates
    // it.
    player->Owner().SetActive(false);
    return *player;
}

engine::Task<> PlayerSystem::PlayerInAnimationAsync(engine::Handle<paths::Path> path) {
    // GetPlayer must have succeeded before this and the other two flights, as they use the current
    // animation without checking it.
    co_await _currentPlayerAnimation->InAnimationAsync(_currentPlayer, path);
}

engine::Task<> PlayerSystem::OutAnimationAsync(engine::Handle<paths::Path> path) {
    co_await _currentPlayerAnimation->OutAnimationAsync(_currentPlayer, path);
}

engine::Task<> PlayerSystem::ChangePathAsync(engine::Handle<paths::ShapePath> shapePath) {
    co_await _currentPlayerAnimation->ChangePathAsync(_currentPlayer, shapePath);
}

void PlayerSystem::PlayShowParticles() {
    // Unlike the flights, this may be called before a guide has been chosen, and then does
    // nothing.
    if (_currentPlayerAnimation && _currentPlayer) _currentPlayerAnimation->PlayShowParticles(*_currentPlayer);
}

void PlayerSystem::SetPlayerScale(glm::vec3 scale) {
    if (auto* player = _currentPlayer.TryGet()) player->GetTransform().SetLocalScale(scale);
}

void PlayerSystem::DisposePlayer() {
    // _currentPlayer is not cleared, so the sound getters below still answer for this guide until
    // GetPlayer picks another or the guide is destroyed.
    if (auto* player = _currentPlayer.TryGet()) player->ReturnToPool();
}

TraceSymbolsAudioEnum PlayerSystem::GetPlayerFlySound() const {
    return _currentPlayer ? _currentPlayer->FlyAudioType() : TraceSymbolsAudioEnum::None;
}

TraceSymbolsAudioEnum PlayerSystem::GetPlayerSwipeReactionSound() const {
    return _currentPlayer ? _currentPlayer->SwipeReactionAudioType() : TraceSymbolsAudioEnum::None;
}

}  // namespace games::tracing
