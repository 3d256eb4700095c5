#pragma once
// A particle effect that lives in a pool and goes back to it by itself when it has finished. It goes
// back once for each time it is played: a return asked for after it is back (a stop after the timed
// return, say) is ignored, as is a late return from an earlier play once it is out again.

#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/draw_context.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/effects/sortable_renderer_object.hpp"

#include <cstdint>
#include <vector>

namespace engine {
class SpriteRenderer;
class ShapeRenderer;
}  // namespace engine

namespace games::effects {

PELLO_ENUM(GameParticleType, int32_t, DragParticle = 0, InstallationStars = 1, InstallationDust = 2,
           SpriteRendererShapeStars = 3, MeshRendererShapeStars = 4, Regular = 5)

class PoolableParticle : public engine::Component, public foundation::IPoolable, public ISortableRendererObject {
public:
    static void Fields(engine::FieldTable<PoolableParticle>& t);

    void SetParts(engine::ParticleSystem& root, std::vector<engine::Handle<engine::Drawable>> renderers);
    bool IsPlaying() const { return _particleSystem->IsPlaying(); }
    // Handed out and not yet back.
    bool IsOut() const noexcept { return _out; }

    engine::Transform& PoolTransform() override;
    engine::Event<IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    // Stops the system and its children, clearing them.
    void ResetPoolItem() override;
    void SetSortingOrder(int order) override;
    void SetSortingLayer(int layerId) override;

    // Plays the root and its children; with `returnToPoolOnEnd` goes back after the root's duration
    // plus its longest start lifetime, in seconds of game time.
    void Play(bool returnToPoolOnEnd);
    // Stops emitting (living particles fade as usual) and goes back after the root's duration.
    // Nothing when not playing.
    void Stop();

protected:
    // The systems of the object and its children, the root first.
    std::vector<engine::ParticleSystem*> Systems(bool includeInactive) const;
    void ReturnToPool(uint64_t play);

private:
    engine::Task<> ReturnAfter(float seconds, uint64_t play);

    engine::Handle<engine::ParticleSystem> _particleSystem;
    std::vector<engine::Handle<engine::Drawable>> _renderers;
    engine::Event<IPoolable*> _onReturnToPool;
    bool _out = false;
    uint64_t _play = 0;
};

// Emits from the outline of a sprite renderer's picture.
class SpriteShapedParticle final : public PoolableParticle {
public:
    static void Fields(engine::FieldTable<SpriteShapedParticle>& t) { t.Inherit<PoolableParticle>(); }
    // Collects the systems of the object and its active children and makes them emit from points.
    void InitializeItem() override;
    // Every collected system emits from the renderer's outline; nothing without a renderer or picture.
    void SetShapeSpriteRenderer(const engine::SpriteRenderer* renderer);

private:
    std::vector<engine::Handle<engine::ParticleSystem>> _childParticles;
};

// Emits from the surface of a shape renderer's mesh (its vertices).
class MeshShapedParticle final : public PoolableParticle {
public:
    static void Fields(engine::FieldTable<MeshShapedParticle>& t) { t.Inherit<PoolableParticle>(); }
    void InitializeItem() override;
    void SetShapeMeshRenderer(const engine::ShapeRenderer* renderer);

private:
    std::vector<engine::Handle<engine::ParticleSystem>> _childParticles;
};

}  // namespace games::effects
