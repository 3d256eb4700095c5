#pragma once
// The guide of the tracing games: a character that flies in to the start of the stroke to trace,
// follows the child's finger along it (it is the shape system's pointer), hops from stroke to
// stroke, and flies away when the shape is done. The guide system picks the level's guide from a
// pool of every guide of the game's environments and runs its flights.

#include "core/audio/audio_controller.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/tracing/common/tracing_data.hpp"
#include "games/tracing/common/tracing_dots.hpp"
#include "games/tracing/engine/pointer_behaviour.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace games::tracing {

class Player : public PointerBehaviour, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<Player>& t);

    // Stands still, remembers its scale, sits just in front of its parent and shows.
    virtual void Initialize(engine::Handle<core::audio::AudioController> audio);
    void Move(glm::vec2 point, glm::vec2 lookAt) override;
    // Stands: a skeletal guide goes back to its idle loop.
    void StopMove() override;
    // Faces left (or right), the artwork's own facing taken into account.
    void FlipPlayer(bool left);
    void PlayMoveInSceneSound();

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override { Owner().SetActive(false); }
    void ResetPoolItem() override;
    void ReturnToPool() { _onReturnToPool(this); }

    TraceSymbolsAudioEnum FlyAudioType() const noexcept { return _flyAudioType; }
    TraceSymbolsAudioEnum SwipeReactionAudioType() const noexcept { return _swipeReactionAudioType; }

    bool _inverseFlip = false;
    TraceSymbolsAudioEnum _flyAudioType = TraceSymbolsAudioEnum::Rocket_1;
    TraceSymbolsAudioEnum _swipeReactionAudioType = TraceSymbolsAudioEnum::Rocket_4;
    // A skeletal guide loops its moving animation while it moves and its idle one while it stands.
    bool SpineAnimationUsing = false;
    engine::Handle<engine::SkeletonAnimation> SkeletonAnimation;
    std::string IdleAnimation = "Idle";
    std::string MovingAnimation = "Walk";
    float MixDuration = 1;
    bool IsMoving = false;
    std::string CurrentAnimationName;

protected:
    void Update(const engine::FrameTime& time) override;
    // Plays `name` on the skeleton's first track with the mix time; none when it is not skeletal.
    engine::Ref<engine::TrackEntry> PlayAnimation(const std::string& name, bool loop);

    engine::Handle<core::audio::AudioController> _audioController;

private:
    glm::vec2 _originalSize{1};
    engine::Event<IPoolable*> _onReturnToPool;
};

// The hedgehog sets off with an animation of its own before it walks, and settles with another
// before it idles, except the very first time it stands.
class HedgehogPlayer final : public Player {
public:
    static void Fields(engine::FieldTable<HedgehogPlayer>& t);

    void Initialize(engine::Handle<core::audio::AudioController> audio) override;
    void InitializeItem() override;
    void StopMove() override;

    std::string _startMovingAnimation = "Walk_Start";
    std::string _endMovingAnimation = "Walk_End";

protected:
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    engine::Task<> IdleAnimationAsync(engine::CancellationToken token);
    engine::Task<> MoveAnimationAsync(engine::CancellationToken token);
    // Ends the chain running and starts a new one.
    engine::CancellationToken RenewChain();
    engine::Task<> PlayOnceAsync(std::string name, engine::CancellationToken token);

    bool _firstIdleAnimationPlayed = false;
    engine::CancellationSource _animationSource;
};

// A uniform random float between its bounds.
struct RandomValue {
    float _min = 0;
    float _max = 0;
    float Get() const;
    static void Fields(engine::FieldTable<RandomValue>& t);
};

// Scenery that now and then sends a decoration along one of its paths, picked at random, and hides
// it at the end.
class RandomMove final : public engine::Component {
public:
    static void Fields(engine::FieldTable<RandomMove>& t);

    // Starts the move without waiting for it.
    void Move(engine::Handle<engine::SceneObject> target, engine::Handle<paths::Path> path, float duration,
              engine::Ease ease, std::function<void()> onComplete);
    engine::Task<> MoveAsync(engine::Handle<engine::SceneObject> target, engine::Handle<paths::Path> path,
                             float duration, engine::Ease ease, std::function<void()> onComplete);

    engine::Handle<engine::SceneObject> _targetMovable;
    std::vector<engine::Handle<paths::Path>> _paths;
    RandomValue _interval{3, 6};
    RandomValue _moveDuration{2, 3};
    engine::Ease _ease = engine::Ease::InOutSine;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void ScheduleNext();
    void MoveRandomly();

    engine::Task<> _pending;
    engine::CancellationSource _routines;
};

// The flights of one kind of guide: in along a curve to a stroke's start, out along another from a
// stroke's end, and the hop (shrink, move, grow) to another stroke.
class PlayerAnimation final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PlayerAnimation>& t);

    engine::Task<> InAnimationAsync(engine::Handle<Player> player, engine::Handle<paths::Path> path);
    engine::Task<> OutAnimationAsync(engine::Handle<Player> player, engine::Handle<paths::Path> path);
    engine::Task<> ChangePathAsync(engine::Handle<Player> player, engine::Handle<paths::ShapePath> shapePath);
    engine::Task<> PathMoveAnimationAsync(engine::Handle<Player> player, engine::Handle<paths::Path> path,
                                          float duration);
    static void Move(Player& player, const paths::Path& path, float t);
    void PlayShowParticles(Player& player);

    engine::Event<>& ScaledDown() { return _scaledDown; }
    engine::Event<>& ScaledUp() { return _scaledUp; }

    float _showDuration = 0.3f;
    float _hideDuration = 0.5f;
    float _inDuration = 2;
    float _outDuration = 2;
    engine::Handle<paths::Path> _inCurve;
    engine::Handle<paths::Path> _outCurve;
    engine::Handle<TraceSymbolsParticlesSystem> _particlesSystem;

private:
    engine::Event<> _scaledDown;
    engine::Event<> _scaledUp;
};

struct PlayerAnimationData {
    PlayerType Type = PlayerType::None;
    engine::Handle<PlayerAnimation> Animation;
    static void Fields(engine::FieldTable<PlayerAnimationData>& t);
};

struct PlayerPoolTask final : foundation::IPoolTask {
    PlayerType _playerType = PlayerType::None;
    engine::Handle<Player> _playerPrefab;
    int _poolCapacity = 1;
    foundation::PoolKey ItemKey() const override { return engine::EnumKey(_playerType); }
    engine::SceneObject* ItemPrefab() const override { return _playerPrefab ? &_playerPrefab->Owner() : nullptr; }
    int DefaultPoolCapacity() const override { return _poolCapacity; }
};

class PlayerPoolController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PlayerPoolController>& t);
    // One group of one guide per type; a type listed again shares its group (the guide system
    // draws it the more often).
    void Initialize(const std::vector<PlayerData>& playerData);
    foundation::PoolController& Pool() const { return *_pool; }

    engine::Handle<foundation::PoolController> _pool;

private:
    std::vector<PlayerPoolTask> _tasks;
};

class PlayerSystem final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PlayerSystem>& t);

    void Initialize(engine::Handle<core::audio::AudioController> audio, std::vector<PlayerData> playersData,
                    engine::Handle<TraceSymbolsParticlesSystem> particles);
    void SetPlayerType(PlayerType type) { _playerTypeToLook = type; }
    // The level's guide, hidden; of the set type, or of a random entry when none is set.
    Player& GetPlayer();
    engine::Task<> PlayerInAnimationAsync(engine::Handle<paths::Path> path);
    engine::Task<> OutAnimationAsync(engine::Handle<paths::Path> path);
    engine::Task<> ChangePathAsync(engine::Handle<paths::ShapePath> shapePath);
    void PlayShowParticles();
    void SetPlayerScale(glm::vec3 scale);
    void DisposePlayer();
    PlayerAnimation* CurrentAnimation() const { return _currentPlayerAnimation.TryGet(); }
    TraceSymbolsAudioEnum GetPlayerFlySound() const;
    TraceSymbolsAudioEnum GetPlayerSwipeReactionSound() const;

    engine::Handle<PlayerPoolController> _playerPoolController;
    std::vector<PlayerAnimationData> _playerAnimationData;

private:
    std::vector<PlayerData> _playerData;
    engine::Handle<Player> _currentPlayer;
    engine::Handle<PlayerAnimation> _currentPlayerAnimation;
    engine::Handle<core::audio::AudioController> _audioController;
    engine::Handle<TraceSymbolsParticlesSystem> _particleSystem;
    PlayerType _playerTypeToLook = PlayerType::None;
};

}  // namespace games::tracing
