/*
 * Plays particle effects at requested places, mostly with items borrowed from a shared pool. The
 * pool and the tasks must be set, from fields or by SetParts, before Initialize registers the
 * tasks' groups; after that each play method takes an item by type, places it and starts it. The
 * drag trail is the one item remembered between calls, and the win particle is played where it
 * stands, without the pool.
 */
#include "games/elements/effects/particle_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "games/elements/effects/particle_scaler.hpp"

namespace games::effects {

void ParticlePoolTask::Fields(engine::FieldTable<ParticlePoolTask>& t) {
    t.Add("particleType", &ParticlePoolTask::ParticleType);
    t.Add("particlePrefab", &ParticlePoolTask::ParticlePrefab).Required();
    t.Add("poolCapacity", &ParticlePoolTask::PoolCapacity);
}

// The task names a component, while the pool is given the whole object that owns it.
engine::SceneObject* ParticlePoolTask::ItemPrefab() const {
    auto* prefab = ParticlePrefab.TryGet();
    return prefab != nullptr ? &prefab->Owner() : nullptr;
}

void ParticlePlayer::Fields(engine::FieldTable<ParticlePlayer>& t) {
    t.Add("winParticle", &ParticlePlayer::_winParticle);
    t.Add("particlesPool", &ParticlePlayer::_particlesPool).Required();
    t.Add("particlePoolTasks", &ParticlePlayer::_particlePoolTasks);
}

void ParticlePlayer::SetParts(engine::ParticleSystem* winParticle, foundation::PoolController& pool,
                              std::vector<ParticlePoolTask> tasks) {
    _winParticle = winParticle;
    _particlesPool = &pool;
    _particlePoolTasks = std::move(tasks);
}

void ParticlePlayer::Initialize() {
    // The pool receives the address of each task inside the vector, so replacing the list through
    // SetParts afterwards invalidates those addresses.
    for (const auto& task : _particlePoolTasks) _particlesPool->AddGroupToPool(&task);
}

// Gives null both when the pool has nothing to offer and when the item is not a T, so callers need
// a single check and simply skip the effect.
template <class T>
T* ParticlePlayer::Take(GameParticleType type) {
    foundation::IPoolable* item = _particlesPool->GetObjectFromPool(engine::EnumKey(type));
    if (item == nullptr) return nullptr;
    auto* typed = dynamic_cast<T*>(item);
    // An item of another kind goes straight back.
    if (typed == nullptr) item->OnReturnToPool().Raise(item);
    return typed;
}

void ParticlePlayer::PlayInstallationParticle(const engine::Transform& playingAnchor) {
    auto* particle = Take<PoolableParticle>(GameParticleType::InstallationStars);
    if (particle == nullptr) return;
    // The scaler is optional; a particle without one plays at its own size. The size is set before
    // Play so that it holds from the start.
    if (auto* scaler = particle->GetComponent<ParticleScaler>()) scaler->SetSize(_currentParticleSize);
    auto& transform = particle->GetTransform();
    transform.SetPosition(playingAnchor.Position());
    transform.SetRotation(playingAnchor.Rotation());
    particle->Play(true);
}

void ParticlePlayer::PlayDragParticle(glm::vec3 point) {
    // A trail whose timed return came first is the pool's again: take a fresh one.
    if (auto* held = _dragParticle.TryGet(); held != nullptr && !held->IsOut()) _dragParticle = {};
    // Empty on the first step of a drag, after StopDragParticle, or when the check above has just
    // let go of a returned trail.
    if (!_dragParticle) {
        auto* particle = Take<PoolableParticle>(GameParticleType::DragParticle);
        if (particle == nullptr) return;
        _dragParticle = particle;
    }
    auto& trail = *_dragParticle;
    trail.GetTransform().SetPosition(point);
    // A drag calls this repeatedly: the trail is moved on each call but started only when it is
    // not already playing.
    if (!trail.IsPlaying()) trail.Play(true);
}

void ParticlePlayer::StopDragParticle() {
    auto* trail = _dragParticle.TryGet();
    // Forgotten in every case, so the next drag takes a trail anew. Only one that is still out is
    // stopped, because a returned trail may already be serving someone else.
    _dragParticle = {};
    if (trail != nullptr && trail->IsOut()) trail->Stop();
}

void ParticlePlayer::PlayWinParticle() {
    auto* win = _winParticle.TryGet();
    if (win == nullptr) return;
    win->Play();
    // The search can list the win system itself, which has been started above, so it is skipped
    // here.
    for (auto* child : win->Owner().GetComponentsInChildren<engine::ParticleSystem>())
        if (child != win) child->Play();
}

void ParticlePlayer::PlayRegularParticle(glm::vec3 position) {
    auto* particle = Take<PoolableParticle>(GameParticleType::Regular);
    if (particle == nullptr) return;
    particle->GetTransform().SetPosition(position);
    particle->Play(true);
}

void ParticlePlayer::PlayMeshRendererShapeParticle(const engine::ShapeRenderer* shapeToPlay, glm::vec3 position) {
    // Checked before anything is taken, so a missing shape costs the pool no item.
    if (shapeToPlay == nullptr) return;
    auto* particle = Take<MeshShapedParticle>(GameParticleType::MeshRendererShapeStars);
    if (particle == nullptr) return;
    particle->SetShapeMeshRenderer(shapeToPlay);
    particle->GetTransform().SetPosition(position);
    particle->Play(true);
}

}  // namespace games::effects
