#pragma once
// Before a stroke is traced it is shown as a row of dots that pop up along it while a sound plays;
// the dots behind the finger disappear as the child traces. The dots and other small items of the
// tracing scenes come from pools; the fire effects of the guide and of finished shapes are pooled
// particles.

#include "core/audio/audio_controller.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/effects/poolable_particle.hpp"
#include "games/elements/paths/path.hpp"
#include "games/framework/game/held_sound.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace games::tracing {

PELLO_ENUM(ShapeInsidesType, int32_t, None = 0, CirclePoint = 1, StartPoint = 2)
PELLO_ENUM(TracingLettersParticleType, int32_t, PlayerFire = 0, ShapeFire = 1, RocketFire = 2)

// A pooled dot: back under its first parent at its first scale when returned.
class PoolObject final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<PoolObject>&) {}
    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;
    void ReturnToPool() { _onReturnToPool(this); }

private:
    engine::Handle<engine::SceneObject> _parent;
    glm::vec2 _originalSize{1};
    engine::Event<IPoolable*> _onReturnToPool;
};

struct ShapeInsidesPoolTask final : foundation::IPoolTask {
    ShapeInsidesType _type = ShapeInsidesType::None;
    engine::Handle<PoolObject> _prefab;
    int _capacity = 1;
    static void Fields(engine::FieldTable<ShapeInsidesPoolTask>& t);
    foundation::PoolKey ItemKey() const override { return engine::EnumKey(_type); }
    engine::SceneObject* ItemPrefab() const override { return _prefab ? &_prefab->Owner() : nullptr; }
    int DefaultPoolCapacity() const override { return _capacity; }
};

class ShapePoolController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ShapePoolController>& t);
    // Registers the groups once.
    void Initialize();
    void ClearPool();
    foundation::PoolController& PoolController() const { return *_poolController; }

    engine::Handle<foundation::PoolController> _poolController;
    std::vector<ShapeInsidesPoolTask> _shapeInsides;

private:
    bool _initialized = false;
};

struct TraceSymbolParticleTask final : foundation::IPoolTask {
    TracingLettersParticleType _particleType = TracingLettersParticleType::PlayerFire;
    engine::Handle<effects::PoolableParticle> _particlePrefab;
    int _poolCapacity = 1;
    static void Fields(engine::FieldTable<TraceSymbolParticleTask>& t);
    foundation::PoolKey ItemKey() const override { return engine::EnumKey(_particleType); }
    engine::SceneObject* ItemPrefab() const override { return _particlePrefab ? &_particlePrefab->Owner() : nullptr; }
    int DefaultPoolCapacity() const override { return _poolCapacity; }
};

class TraceSymbolsParticlesSystem final : public engine::Component {
public:
    using ParticleAction = std::function<void(effects::PoolableParticle&)>;
    static void Fields(engine::FieldTable<TraceSymbolsParticlesSystem>& t);

    void Initialize();
    // After `delay`, a particle of the type at the position (or under `parent` at its origin),
    // returned to its pool when it ends when `returnOnEnd` is set.
    engine::Task<> ExecutePlayParticle(TracingLettersParticleType type, glm::vec3 position, float delay = 0,
                                       bool returnOnEnd = true, engine::Handle<engine::SceneObject> parent = {},
                                       ParticleAction onCreate = {}, std::function<void()> onStart = {},
                                       std::function<void()> onEnd = {});
    void PlayParticle(TracingLettersParticleType type, glm::vec3 position, float delay = 0, bool returnOnEnd = true,
                      engine::Handle<engine::SceneObject> parent = {});
    foundation::PoolController& ParticlesPool() const { return *_particlesPool; }

    engine::Handle<foundation::PoolController> _particlesPool;
    std::vector<TraceSymbolParticleTask> _particlePoolTasks;
};

class WayVisualization final : public engine::Component {
public:
    static void Fields(engine::FieldTable<WayVisualization>& t);

    void Initialize(engine::Handle<foundation::PoolController> pool, engine::EnumKey visualizePathAudioKey,
                    bool isLoopAudio);
    void SetPath(engine::Handle<paths::Path> path, float pointScale);
    // The dots pop up along the path, one after another, while the path sound plays.
    void VisualizePath();
    // Hides the dots up to `currentDistance` of the path, and the one after.
    void HidePoint(float currentDistance);
    void HidePoints(int index);
    void ResetVisualizePath();
    bool IsPointsNull() const noexcept { return _pointsView.empty(); }
    const std::vector<engine::Handle<PoolObject>>& Points() const noexcept { return _pointsView; }
    bool IsShown() const noexcept { return _isShown; }

    float _distanceBetweenPoint = 0.5f;
    float _delayBetweenShownPoint = 0.1f;
    float _shownDurationPoint = 0.2f;
    ShapeInsidesType _point = ShapeInsidesType::CirclePoint;
    engine::Handle<core::audio::AudioController> _audioController;

protected:
    void OnDestroyed() override { ResetVisualizePath(); }

private:
    engine::Task<> ShowAsync(engine::CancellationToken token);
    void CreatePoints();
    void StopSound();

    engine::Handle<foundation::PoolController> _pool;
    std::vector<engine::Handle<PoolObject>> _pointsView;
    engine::Handle<paths::Path> _path;
    float _pointScale = 1;
    float _distanceStep = 0;
    bool _isShown = false;
    engine::EnumKey _visualizePathAudioKey;
    bool _isLoopAudio = false;
    engine::Ref<engine::Sequence> _sequence;
    HeldSound _sound;
    std::optional<engine::CancellationSource> _show;
};

}  // namespace games::tracing
