#pragma once
// Plays the games' short particle effects by kind: one pool group per kind, prewarmed to its
// capacity, and a win effect of its own. The drag trail is one pooled effect held between
// PlayDragParticle and StopDragParticle; when its timed return comes first, the player lets it go.

#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/effects/poolable_particle.hpp"

#include <vector>

namespace engine {
class ShapeRenderer;
class SpriteRenderer;
}  // namespace engine

namespace games::effects {

struct ParticlePoolTask final : foundation::IPoolTask {
    GameParticleType ParticleType = GameParticleType::Regular;
    engine::Handle<PoolableParticle> ParticlePrefab;
    int PoolCapacity = 1;

    static void Fields(engine::FieldTable<ParticlePoolTask>& t);
    foundation::PoolKey ItemKey() const override { return engine::EnumKey(ParticleType); }
    engine::SceneObject* ItemPrefab() const override;
    int DefaultPoolCapacity() const override { return PoolCapacity; }
};

class ParticlePlayer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ParticlePlayer>& t);

    void SetParts(engine::ParticleSystem* winParticle, foundation::PoolController& pool,
                  std::vector<ParticlePoolTask> tasks);
    // Adds a pool group for every kind.
    void Initialize();
    // The size of the placement stars, in world units (the puzzles' cell size).
    void SetParticlesSize(float particleSize) noexcept { _currentParticleSize = particleSize; }

    void PlayInstallationParticle(const engine::Transform& playingAnchor);
    // Follows the finger: called every drag frame.
    void PlayDragParticle(glm::vec3 point);
    void StopDragParticle();
    void PlayWinParticle();
    void PlayRegularParticle(glm::vec3 position);
    void PlayMeshRendererShapeParticle(const engine::ShapeRenderer* shapeToPlay, glm::vec3 position);

    PoolableParticle* DragParticle() const { return _dragParticle.TryGet(); }

private:
    template <class T>
    T* Take(GameParticleType type);

    engine::Handle<engine::ParticleSystem> _winParticle;
    engine::Handle<foundation::PoolController> _particlesPool;
    std::vector<ParticlePoolTask> _particlePoolTasks;
    engine::Handle<PoolableParticle> _dragParticle;
    float _currentParticleSize = 1;
};

}  // namespace games::effects
