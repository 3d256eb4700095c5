#pragma once
// The lake's props: a cactus that rolls its wheel into the lake, a tentacle that throws it back, a
// kraken, and Tibo fishing letters out of the water.

#include "games/elements/fun/scene_prop.hpp"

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
    engine::EnumKey _splashSound;  // the wheel falling in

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
    engine::EnumKey _splashSound;  // coming up and going down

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
    engine::EnumKey _plopSound;  // the float at each "sound" event

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Listen(bool on);
    bool _isTiboCatchFish = false;
    std::optional<engine::ListenerId> _eventListener;
    engine::Ref<engine::Tween> _letterDelay;
};

}  // namespace games::fun
