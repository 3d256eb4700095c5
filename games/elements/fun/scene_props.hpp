#pragma once
// The hidden-objects scenes' props: a cactus that rolls its wheel into a lake, a tentacle that
// throws it back, a kraken, Tibo fishing, a dinosaur egg, child and mother, a coconut tree, a door
// with eyes, a little poop character, a radio and a volcano. Each is a tappable prop (BaseFunItem)
// with a small state machine of skeleton animations, tweens and sounds; the dinosaur world of the
// game wires seven of them into one chain through the events they raise:
//
//     EggBroken             -> mother.SetEggState(true), child.SetActive(true)
//     WheelStartedMovement  -> kraken.SetActiveCollider(false)
//     WheelReturnedToStartPlace -> cactus.SetReadyForAnimation(), kraken.SetActiveCollider(true)
//     WheelDrown            -> tentacle.PlayWheelAnimation()
//     WheelThrow            -> cactus.PlaySurprisedAnimation()
//     StartCatchLetter      -> fisherman.SetActiveLetter(first available letter the field holds)
//
// Animations play on track 0; their sounds are HiddenObjectsAudioEnum keys on the effects group.

#include "engine/data/enum_table.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/fun/fun_items.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace games::fun {

class SpawnZone;

PELLO_ENUM(HiddenObjectsAudioEnum, int32_t, None = 0, Egg_cracks = 30, Contact_1 = 31, Creak = 32, Volcano_1 = 33,
           Volcano_2 = 34, Plop = 35, Watter_correct = 36, Radio_tune_1 = 37, Radio_tune_2 = 38)

// What the props share: their skeleton, and the effects sound.
class ScenePropBase : public BaseFunItem {
public:
    static void Fields(engine::FieldTable<ScenePropBase>& t);
    engine::SkeletonAnimation* Skeleton() const { return _skeletonAnimation.TryGet(); }
    void SetSkeleton(engine::SkeletonAnimation& skeleton) { _skeletonAnimation = &skeleton; }
    // The name of the animation on track 0, empty when there is none.
    std::string CurrentAnimation() const;

protected:
    // Sets the animation on track 0; without `mix` it cuts in at once.
    engine::Ref<engine::TrackEntry> Play(const std::string& name, bool loop, bool mix = true) const;
    engine::Ref<services::audio::IAudioStream> Sound(HiddenObjectsAudioEnum key) const;
    // Kills a running tween or sequence and forgets it.
    static void Kill(engine::Ref<engine::Tween>& tween);

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
};

class CactusFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<CactusFunItem>& t);
    engine::Event<> WheelStartedMovement;
    engine::Event<> WheelDrown;

    // Rolls the wheel into the lake.
    void Act() override;
    void Activate() override {}
    void Reset() override {}
    void PlaySurprisedAnimation();
    void SetReadyForAnimation() { SetInteractable(true); }

    engine::Handle<engine::SkeletonAnimation> _waveSkeletonAnimation;
    engine::Handle<engine::SceneObject> _wheel;
    engine::Handle<engine::SceneObject> _pointNearLake;
    engine::Handle<engine::SceneObject> _sinkPoint;

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::Tween> _wheelMovementSequence;
};

class TentacleFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<TentacleFunItem>& t);
    engine::Event<> WheelThrow;
    engine::Event<> WheelReturnedToStartPlace;

    void Act() override {}
    void Activate() override {}
    void Reset() override {}
    // Takes the wheel on its bone and throws it back at the animation's event.
    void PlayWheelAnimation();

    engine::Handle<engine::SceneObject> _roundWaves;
    engine::Handle<engine::SceneObject> _squareWaves;
    engine::Handle<engine::SceneObject> _boneToStickWheel;
    engine::Handle<engine::SceneObject> _wheel;
    engine::Handle<engine::SceneObject> _wheelJumpEndPosition;
    engine::Handle<engine::SceneObject> _wheelIntermidiatePosition;
    engine::Handle<engine::SceneObject> _wheelEndPosition;

protected:
    void OnDestroyed() override;

private:
    void OnThrowEvent();
    bool _listening = false;
    engine::Ref<engine::Tween> _throwSequence;
};

class KrakenFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<KrakenFunItem>& t);
    // Surfaces at a random place of its zone, blinks and sinks.
    void Act() override;
    // Records where it rests.
    void Activate() override;
    void Reset() override {}
    void SetActiveCollider(bool active) { SetInteractable(active); }

    engine::Handle<SpawnZone> _spawnZone;
    engine::Handle<engine::SceneObject> _topPoint;
    engine::Handle<engine::SceneObject> _mask;
    engine::Handle<engine::SceneObject> _eyeLid;

protected:
    void OnDestroyed() override;

private:
    glm::vec2 _startPosition{0};
    engine::Ref<engine::Tween> _sequence;
};

struct RandomLetters {
    std::string Type;
    engine::Handle<engine::SceneObject> Transform;
    static void Fields(engine::FieldTable<RandomLetters>& t);
};

class TiboFishermanFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<TiboFishermanFunItem>& t);
    engine::Event<> StartCatchLetter;

    // A fish and a letter in turn.
    void Act() override;
    void Activate() override {}
    // Stops listening to the animation's events.
    void Reset() override;
    // Every letter type, shuffled.
    std::vector<std::string> AvailableLetters() const;
    // Shows the letters of the type and hides the others.
    void SetActiveLetter(const std::string& type);
    bool CatchesLetterNext() const noexcept { return _isTiboCatchFish; }

    std::vector<RandomLetters> _randomLetters;
    engine::Handle<engine::SceneObject> _letterTransform;
    engine::Handle<engine::SceneObject> _squareWave;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Listen(bool on);
    bool _isTiboCatchFish = false;
    std::optional<engine::ListenerId> _eventListener;
    engine::Ref<engine::Tween> _letterDelay;
};

class DinoEggFunItem final : public ScenePropBase {
public:
    static constexpr int ClickToBreakCount = 4;
    static void Fields(engine::FieldTable<DinoEggFunItem>& t);
    engine::Event<> EggBroken;

    // Cracks one stage further; the fourth breaks it.
    void Act() override;
    void Activate() override {}
    void Reset() override {}
    int Clicks() const noexcept { return _clicksCount; }

protected:
    void Update(const engine::FrameTime& time) override;

private:
    int _clicksCount = 0;
    // Seconds until the collider comes back after a stage; negative when none waits.
    float _stageLeft = -1;
};

class DinoChildFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<DinoChildFunItem>& t);
    void Act() override;
    void Activate() override {}
    void Reset() override {}
    // On, it idles and takes taps; it waits switched off until the egg breaks.
    void SetActive(bool active);
};

class DinoMomFunItem final : public ScenePropBase {
public:
    static constexpr std::string_view IdleAnimation = "dino_mom_idle";
    static constexpr std::string_view SmileAnimation = "dino_mom_smile";
    static void Fields(engine::FieldTable<DinoMomFunItem>& t);

    // Swallows the egg, or goes home once it has broken; only at the end of her walk.
    void Act() override;
    // Collider off; the idle cycle starts.
    void Activate() override;
    void Reset() override {}
    void SetEggState(bool broken) { _eggBroken = broken; }

    engine::Handle<engine::SceneObject> _leftStartPosition;
    engine::Handle<engine::SceneObject> _leftEndPosition;

    enum class Stage { Stopped, Waiting, GoingOut, AtTheEnd, GoingBack, Swallowing };
    Stage CurrentStage() const noexcept { return _stage; }

protected:
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void StartCycle();
    void StopCycle();
    void GoBack(bool restart);
    void Enter(Stage stage, float seconds);

    bool _eggBroken = false;
    Stage _stage = Stage::Stopped;
    float _stageLeft = 0;
    // At the end point: whether the collider has come on yet (the idle plays first).
    bool _waitingToOpen = false;
    engine::Ref<engine::Tween> _move;
    engine::Handle<engine::TrackEntry> _currentTrackEntry;
};

class Coconuts final : public ScenePropBase {
public:
    static constexpr float ClickPeriod = 0.2f;
    // Taps a whole number of frames apart land a rounding step either side of the period.
    static constexpr double ClickPeriodTolerance = 1e-4;
    static constexpr int ClicksToActivate = 10;
    static void Fields(engine::FieldTable<Coconuts>& t);

    // Counts fast taps; enough of them drop the coconuts one by one.
    void Act() override;
    // Records where the coconuts hang; collider on.
    void Activate() override;
    // Stops the fall and hangs them back.
    void Reset() override;
    bool IsFalling() const noexcept { return _nextFall >= 0; }

    std::vector<engine::Handle<engine::Rigidbody2D>> _coconuts;

protected:
    // The coconuts hang, unsimulated, until they fall.
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;

private:
    int _clicksCount = 0;
    double _lastClickTime = -1000;
    std::vector<glm::vec2> _originalPositions;
    // The next coconut to drop, -1 when none falls; the wait before it.
    int _nextFall = -1;
    float _fallWait = 0;
};

class DoorFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<DoorFunItem>& t);
    // Opens, the eyes blink, it closes.
    void Act() override;
    void Activate() override {}
    void Reset() override {}

    std::vector<engine::Handle<engine::SpriteRenderer>> _eyes;
    engine::Handle<engine::SpriteRenderer> _closeDoor;
    engine::Handle<engine::SpriteRenderer> _openDoor;

protected:
    // Starts closed, the eyes unseen, without a sound.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetOpen(bool open);
    engine::Ref<engine::Tween> _sequence;
};

class PoopFunItem final : public ScenePropBase {
public:
    static constexpr int ClickToFall = 3;
    static constexpr float TimeGapToFall = 2.5f;
    static constexpr float TimeToWaitForIdleAnimations = 1.5f;
    static void Fields(engine::FieldTable<PoopFunItem>& t);

    // Steps through three idles to a fall.
    void Act() override;
    void Activate() override {}
    // Stops listening to the animation's events.
    void Reset() override;
    int Clicks() const noexcept { return _clicksCount; }

protected:
    void OnStarted() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void BackToFirstIdle();
    // The wait before the next idle: what is left of 1.5 s since `since`, or a full 1.5 s.
    static float DelayAfter(double since, double now);
    int _clicksCount = 0;
    double _lastClickTime = 0;
    double _secondIdleAnimationStartTime = 0;
    double _thirdIdleAnimationStartTime = 0;
    // What a delayed step plays: 0 none, 3 the third idle, 4 the fall.
    int _pending = 0;
    float _pendingLeft = 0;
    std::optional<engine::ListenerId> _eventListener;
};

class RadioFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<RadioFunItem>& t);
    // Plays a random tune, or stops the one playing.
    void Act() override;
    void Activate() override {}
    void Reset() override;
    bool IsPlaying() const noexcept { return _isPlayed; }

    engine::Handle<engine::ParticleSystem> _particleSystem;
    std::vector<engine::EnumKey> _audioKeys;

protected:
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void StopParticles();
    bool _isPlayed = false;
    engine::Ref<services::audio::IAudioStream> _sound;
    bool _soundEnded = false;
};

class VolcanoFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<VolcanoFunItem>& t);
    // Rumbles, and erupts at a second tap during the rumble.
    void Act() override;
    void Activate() override {}
    void Reset() override {}

protected:
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void Erupt();
    engine::Handle<engine::TrackEntry> _currentTrackEntry;
    std::optional<engine::ListenerId> _rumbleListener;
    engine::Ref<services::audio::IAudioStream> _erruptionAudioStream;
    float _eruptionLeft = -1;
    bool _erupting = false;
};

}  // namespace games::fun
