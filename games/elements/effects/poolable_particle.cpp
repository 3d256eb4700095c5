/*
 * Runs a pooled effect from Play to the event that asks for its return, and points the emitters of
 * the shaped kinds at a picture or a mesh. Play and Stop start a wait that carries the number of
 * the current play, and ReturnToPool raises the event only when that number still holds and the
 * effect is out. The out mark is set by Play and cleared by ResetPoolItem, not by the return
 * itself.
 */
#include "games/elements/effects/poolable_particle.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::effects {

namespace {

// Points given in `from`'s local units, in the local units of `to`.
std::vector<glm::vec2> Between(const std::vector<glm::vec2>& points, const engine::Transform& from,
                               const engine::Transform& to) {
    std::vector<glm::vec2> mapped;
    mapped.reserve(points.size());
    // Goes through world space, since the two transforms need not share a parent; the depth of the
    // result is dropped.
    for (glm::vec2 p : points) mapped.emplace_back(to.InverseTransformPoint(from.TransformPoint({p, 0})));
    return mapped;
}

void EmitFrom(const std::vector<engine::Handle<engine::ParticleSystem>>& systems, const std::vector<glm::vec2>& points,
              const engine::Transform& source) {
    for (const auto& handle : systems) {
        auto* system = handle.TryGet();
        if (system == nullptr) continue;
        system->shape = engine::EmitShape::Points;
        // Mapped with both transforms as they are now: a source that moves later needs another
        // call.
        system->points = Between(points, source, system->GetTransform());
    }
}

}  // namespace

void PoolableParticle::Fields(engine::FieldTable<PoolableParticle>& t) {
    t.Add("particleSystem", &PoolableParticle::_particleSystem).Required();
    t.Add("renderers", &PoolableParticle::_renderers);
}

void PoolableParticle::SetParts(engine::ParticleSystem& root, std::vector<engine::Handle<engine::Drawable>> renderers) {
    _particleSystem = &root;
    _renderers = std::move(renderers);
}

engine::Transform& PoolableParticle::PoolTransform() { return GetTransform(); }

std::vector<engine::ParticleSystem*> PoolableParticle::Systems(bool includeInactive) const {
    // The root holds the first place even when it is gone, because the loop compares with front()
    // to avoid listing it twice; an empty place is removed afterwards.
    std::vector<engine::ParticleSystem*> systems{_particleSystem.TryGet()};
    for (auto* system : Owner().GetComponentsInChildren<engine::ParticleSystem>(includeInactive))
        if (system != systems.front()) systems.push_back(system);
    if (systems.front() == nullptr) systems.erase(systems.begin());
    return systems;
}

void PoolableParticle::ResetPoolItem() {
    _out = false;
    for (auto* system : Systems(true)) system->Stop(true);
}

void PoolableParticle::SetSortingOrder(int order) {
    if (_renderers.empty() || !_renderers.front()) return;
    // Read before the loop, which changes the first renderer too. Orders 5 and 7 set to 10 become
    // 10 and 12.
    int first = _renderers.front()->SortingOrder();
    for (auto& renderer : _renderers)
        if (auto* live = renderer.TryGet()) live->SetSortingOrder(order + (live->SortingOrder() - first));
}

void PoolableParticle::SetSortingLayer(int layerId) {
    if (_renderers.empty() || !_renderers.front()) return;
    int first = _renderers.front()->SortingLayer();
    if (first == layerId) return;
    for (auto& renderer : _renderers)
        if (auto* live = renderer.TryGet()) live->SetSortingLayer(layerId + (live->SortingLayer() - first));
}

void PoolableParticle::Play(bool returnToPoolOnEnd) {
    _out = true;
    // A new number makes every wait left from an earlier play stale.
    uint64_t play = ++_play;
    for (auto* system : Systems(false)) system->Play();
    if (!returnToPoolOnEnd) return;
    auto& root = *_particleSystem;
    // A duration of 2 and a longest lifetime of 1.5 give a wait of 3.5 seconds, so a particle
    // emitted at the very end can live out its life.
    foundation::FrameTaskExtensions::Run(ReturnAfter(root.duration + root.startLifetime.max, play));
}

void PoolableParticle::Stop() {
    if (!_particleSystem->IsPlaying()) return;
    for (auto* system : Systems(false)) system->Stop();
    // Uses the number of the play being stopped, so playing again before the wait ends voids this
    // return.
    foundation::FrameTaskExtensions::Run(ReturnAfter(_particleSystem->duration, _play));
}

engine::Task<> PoolableParticle::ReturnAfter(float seconds, uint64_t play) {
    // A particle destroyed with its scene stops waiting at once, so that nothing of it outlives it.
    engine::Handle<PoolableParticle> self(this);
    double until = engine::Scheduler::Current().Time().time + seconds;
    // The condition holds a handle and not this, as the component can be destroyed while the wait
    // is running.
    co_await engine::Until(
        [self, until] { return !self.IsAlive() || engine::Scheduler::Current().Time().time >= until; });
    if (auto* particle = self.TryGet()) particle->ReturnToPool(play);
}

void PoolableParticle::ReturnToPool(uint64_t play) {
    // If play 1 is still waiting when play 2 begins, its return arrives with 1 against 2 and is
    // dropped.
    if (!_out || play != _play) return;
    _onReturnToPool.Raise(this);
}

void SpriteShapedParticle::InitializeItem() {
    // Cleared first, so that a repeated call does not list a system twice.
    _childParticles.clear();
    for (auto* system : Owner().GetComponentsInChildren<engine::ParticleSystem>()) {
        system->shape = engine::EmitShape::Points;
        _childParticles.emplace_back(system);
    }
}

void SpriteShapedParticle::SetShapeSpriteRenderer(const engine::SpriteRenderer* renderer) {
    if (renderer == nullptr || !renderer->sprite) return;
    std::vector<glm::vec2> points;
    for (const auto& loop : renderer->sprite->Shape()) points.insert(points.end(), loop.begin(), loop.end());
    EmitFrom(_childParticles, points, renderer->GetTransform());
}

void MeshShapedParticle::InitializeItem() {
    _childParticles.clear();
    for (auto* system : Owner().GetComponentsInChildren<engine::ParticleSystem>()) {
        system->shape = engine::EmitShape::Points;
        _childParticles.emplace_back(system);
    }
}

void MeshShapedParticle::SetShapeMeshRenderer(const engine::ShapeRenderer* renderer) {
    if (renderer == nullptr) return;
    std::vector<glm::vec2> points;
    // Only the vertices are taken, so the insides of the triangles are not emission points.
    for (const auto& vertex : renderer->Geometry().vertices) points.emplace_back(vertex.position);
    EmitFrom(_childParticles, points, renderer->GetTransform());
}

}  // namespace games::effects
