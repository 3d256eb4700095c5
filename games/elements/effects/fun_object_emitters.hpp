#pragma once
// Emitters that fill the screen with fun objects at a steady rate: bubbles rising from below the
// bottom edge, or rockets and balloons crossing at random angles. Each wave is spread evenly across
// the screen's width with a little noise; every object gets a drawing order of its own, a burst
// with its sound plays where an object asks for one, and every object comes back when emission
// stops. Whoever starts an emitter supplies the pool controller, the audio controller, the screen
// bounds and the lowest sorting layer and order.

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/scene/component.hpp"
#include "foundation/pools/pools.hpp"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
template <class T>
class FieldTable;
}  // namespace engine

namespace services::audio {
class IAudioController;
}

namespace games::effects {

class IInteractiveFunObject;

PELLO_ENUM(PooledFunObjectType, int32_t, FunObject = 0, DestroyParticle = 1)

// A pool group of an emitter: its key, template and first size.
class EmitterPoolTask final : public foundation::IPoolTask {
public:
    static void Fields(engine::FieldTable<EmitterPoolTask>& t);
    PooledFunObjectType funObjectType = PooledFunObjectType::FunObject;
    engine::Handle<engine::SceneObject> prefab;
    int defaultObjectsCount = 0;

    foundation::PoolKey ItemKey() const override { return engine::EnumKey(funObjectType); }
    engine::SceneObject* ItemPrefab() const override { return prefab.TryGet(); }
    int DefaultPoolCapacity() const override { return defaultObjectsCount; }
};

// An axis-aligned box: centre and half-extents.
struct ScreenBounds {
    glm::vec2 center{0};
    glm::vec2 extents{0};
    float Left() const noexcept { return center.x - extents.x; }
    float Right() const noexcept { return center.x + extents.x; }
    float Bottom() const noexcept { return center.y - extents.y; }
    float Top() const noexcept { return center.y + extents.y; }
    float Width() const noexcept { return 2 * extents.x; }
};

class BaseFunObjectsEmitter : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseFunObjectsEmitter>& t);

    // How many sorting orders the objects take in turn.
    int maxSortingOrderOffset = 1;
    float spawnOffset = -3;
    float destroyOffset = 3;
    std::vector<EmitterPoolTask> pooledObjectsTasks;
    int objectsPerEmit = 3;
    float emitPeriod = 3;
    engine::AssetRef<engine::AudioClip> destroyFunObjectSound;
    // The spread of each object's place within its column and below the edge.
    float minNoiseCoefficient = 0.75f;
    float maxNoiseCoefficient = 1.25f;

    // Makes the pool groups and the sorting range; later calls only recompute the spawn columns.
    virtual void Initialize(foundation::PoolController& poolController,
                            std::shared_ptr<services::audio::IAudioController> audioController, ScreenBounds bounds,
                            int minSortingLayer, int minSortingOrder);
    // A wave now, then one every `emitPeriod` seconds.
    void StartEmission();
    // Takes every object in flight back to its pool and ends the waves.
    void StopEmission();
    virtual void Emit() = 0;

    // Objects spawned since emission last started.
    int FunObjectsCount() const noexcept { return _funObjectsCount; }
    size_t InFlight() const noexcept { return _funObjects.size(); }

protected:
    // An object of the fun-object group, placed in the drawing order and watched; null when the
    // group has none.
    IInteractiveFunObject* Spawn();
    void OnObjectReturnToPoolHandler(foundation::IPoolable* item);
    void PlayBurst(glm::vec3 position);
    float GetNoiseCoefficient() const;
    // The bounds, and one spawn column per object of a wave across their width.
    void ComputeColumns(ScreenBounds bounds);
    void OnDestroyed() override;

    ScreenBounds _screenBounds;
    float _destroyY = 0;
    float _spawnCellSizeX = 0;
    float _spawnHalfCellSizeX = 0;
    float _startSpawnX = 0;

private:
    static engine::Task<> Waves(engine::Handle<BaseFunObjectsEmitter> self);

    engine::Handle<foundation::PoolController> _poolController;
    std::shared_ptr<services::audio::IAudioController> _audioController;
    bool _isInitialized = false;
    engine::RoutineId _waves = 0;
    struct Watched {
        IInteractiveFunObject* object;
        engine::Handle<engine::Component> component;
        engine::ListenerId returnListener;
        engine::ListenerId burstListener;
    };
    std::vector<Watched> _funObjects;
    int _funObjectsCount = 0;
    int _minSortingLayer = 0;
    int _minSortingOrder = 0;
    int _currentSortingOrderOffset = 0;
    int _objectsMaxSortingOrder = 0;
};

// Bubbles rising from below the bottom edge, each in its own column, until above the top.
class BubblesEmitter final : public BaseFunObjectsEmitter {
public:
    static void Fields(engine::FieldTable<BubblesEmitter>& t);
    float minSpeed = 1;
    float maxSpeed = 2;
    void Initialize(foundation::PoolController& poolController,
                    std::shared_ptr<services::audio::IAudioController> audioController, ScreenBounds bounds,
                    int minSortingLayer, int minSortingOrder) override;
    void Emit() override;
};

// Rockets (or balloons) crossing the screen towards random points of the far edge; `inverse` sends
// them down from the top.
class RocketsEmitter final : public BaseFunObjectsEmitter {
public:
    static void Fields(engine::FieldTable<RocketsEmitter>& t);
    float minSpeed = 1;
    float maxSpeed = 2;
    // The rockets' own offsets beyond the edges, in place of the base ones.
    float rocketSpawnOffset = -3;
    float rocketDestroyOffset = 3;
    bool inverse = false;
    void Initialize(foundation::PoolController& poolController,
                    std::shared_ptr<services::audio::IAudioController> audioController, ScreenBounds bounds,
                    int minSortingLayer, int minSortingOrder) override;
    void Emit() override;
};

}  // namespace games::effects
