/*
 * Launches pooled objects in timed waves and watches each one until it goes back. A derived
 * Initialize runs the base set-up and then works out columns and the removal height; it has to
 * come before StartEmission, because Spawn yields nothing without a pool controller. The Waves
 * routine calls the derived Emit, which takes objects from Spawn, places them and launches them
 * last. An object's return event leads to OnObjectReturnToPoolHandler and its burst event to
 * PlayBurst. StopEmission raises the same return event for whatever is still in flight.
 */
#include "games/elements/effects/fun_object_emitters.hpp"

#include "engine/core/random.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/engine_extensions/engine_extensions.hpp"
#include "games/elements/effects/fun_objects.hpp"
#include "games/elements/effects/poolable_particle.hpp"
#include "services/audio/audio_stream.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace games::effects {

namespace {

engine::Random& EmitterRandom() { return engine::Random::Shared(); }

}  // namespace

void EmitterPoolTask::Fields(engine::FieldTable<EmitterPoolTask>& t) {
    t.Add("funObjectType", &EmitterPoolTask::funObjectType);
    t.Add("prefab", &EmitterPoolTask::prefab);
    t.Add("defaultObjectsCount", &EmitterPoolTask::defaultObjectsCount);
}

// --- base ---

void BaseFunObjectsEmitter::Fields(engine::FieldTable<BaseFunObjectsEmitter>& t) {
    t.Add("maxSortingOrderOffset", &BaseFunObjectsEmitter::maxSortingOrderOffset);
    t.Add("spawnOffset", &BaseFunObjectsEmitter::spawnOffset);
    t.Add("destroyOffset", &BaseFunObjectsEmitter::destroyOffset);
    t.Add("pooledObjectsTasks", &BaseFunObjectsEmitter::pooledObjectsTasks);
    t.Add("objectsPerEmit", &BaseFunObjectsEmitter::objectsPerEmit);
    t.Add("emitPeriod", &BaseFunObjectsEmitter::emitPeriod);
    t.Add("destroyFunObjectSound", &BaseFunObjectsEmitter::destroyFunObjectSound);
    t.Add("minNoiseCoefficient", &BaseFunObjectsEmitter::minNoiseCoefficient);
    t.Add("maxNoiseCoefficient", &BaseFunObjectsEmitter::maxNoiseCoefficient);
}

void BaseFunObjectsEmitter::Initialize(foundation::PoolController& poolController,
                                       std::shared_ptr<services::audio::IAudioController> audioController,
                                       ScreenBounds bounds, int minSortingLayer, int minSortingOrder) {
    if (_isInitialized) return;
    _isInitialized = true;
    _funObjectsCount = 0;
    _funObjects.clear();
    _poolController = &poolController;
    _audioController = std::move(audioController);
    _screenBounds = bounds;
    _minSortingLayer = minSortingLayer;
    _minSortingOrder = minSortingOrder;
    _currentSortingOrderOffset = minSortingOrder;
    // One past the last order in use: with a lowest order of 10 and an offset of 3, objects take
    // 10, 11, 12 and then 10 again, and bursts draw at 14, above them all.
    _objectsMaxSortingOrder = minSortingOrder + maxSortingOrderOffset;
    // Taken by reference, so the address passed is that of the element in `pooledObjectsTasks` and
    // not of a loop copy.
    for (const auto& task : pooledObjectsTasks) poolController.AddGroupToPool(&task);
}

void BaseFunObjectsEmitter::ComputeColumns(ScreenBounds bounds) {
    _screenBounds = bounds;
    // At least one column, so the division below never meets zero. An `objectsPerEmit` of zero
    // still launches nothing, as the Emit loops count the raw value.
    int count = std::max(objectsPerEmit, 1);
    _spawnCellSizeX = _screenBounds.Width() / static_cast<float>(count);
    _spawnHalfCellSizeX = _spawnCellSizeX / 2;
    _startSpawnX = _screenBounds.Left();
}

// Starting again replaces the running routine, so waves never double up. Objects already in flight
// stay there, although the count begins again at zero.
void BaseFunObjectsEmitter::StartEmission() {
    _funObjectsCount = 0;
    if (_waves) StopRoutine(std::exchange(_waves, 0));
    _waves = StartRoutine(Waves(this));
}

// The routine is static and holds its emitter by a handle, which lives in the coroutine's frame
// across the waits. The period is read again after every wave, so a change applies from the next
// wait.
engine::Task<> BaseFunObjectsEmitter::Waves(engine::Handle<BaseFunObjectsEmitter> self) {
    while (true) {
        self->Emit();
        co_await engine::Delay(self->emitPeriod);
    }
}

// Works from the front of the list until it is empty, because raising the return event normally
// makes the handler erase that very entry. An index or iterator kept across the call would no
// longer be valid.
void BaseFunObjectsEmitter::StopEmission() {
    while (!_funObjects.empty()) {
        Watched first = _funObjects.front();
        // The component is gone, so the raw `object` pointer must not be used: the entry is
        // dropped without raising anything.
        if (!first.component.TryGet()) {
            _funObjects.erase(_funObjects.begin());
            continue;
        }
        first.object->OnReturnToPool().Raise(first.object);
        // A handler that did not take it off the list (it was already unhooked) must not loop.
        if (!_funObjects.empty() && _funObjects.front().object == first.object) _funObjects.erase(_funObjects.begin());
    }
    if (_waves) StopRoutine(std::exchange(_waves, 0));
}

// Ends the routine with the emitter, and unhooks the listeners, which capture `this`.
void BaseFunObjectsEmitter::OnDestroyed() { StopEmission(); }

float BaseFunObjectsEmitter::GetNoiseCoefficient() const {
    return EmitterRandom().Range(minNoiseCoefficient, maxNoiseCoefficient);
}

// Leaves position, target, speed and launch to the caller. The count, the two listeners and the
// drawing order are settled here, before the object can move.
IInteractiveFunObject* BaseFunObjectsEmitter::Spawn() {
    auto* pool = _poolController.TryGet();
    if (pool == nullptr) return nullptr;
    auto* item = pool->GetObjectFromPool(engine::EnumKey(PooledFunObjectType::FunObject));
    if (item == nullptr) return nullptr;
    auto* object = dynamic_cast<IInteractiveFunObject*>(item);
    auto* component = dynamic_cast<engine::Component*>(item);
    if (object == nullptr || component == nullptr) {
        // An item of the wrong kind is given back through its own return event; it is not yet
        // watched or counted.
        item->OnReturnToPool().Raise(item);
        return nullptr;
    }
    ++_funObjectsCount;
    Watched watched{object, engine::Handle<engine::Component>(component), 0, 0};
    watched.returnListener = item->OnReturnToPool().Add(
        this, [this](foundation::IPoolable* returned) { OnObjectReturnToPoolHandler(returned); });
    watched.burstListener =
        object->OnDestroyParticleRequired().Add(this, [this](glm::vec3 position) { PlayBurst(position); });
    object->SetSortingLayer(_minSortingLayer);
    object->SetSortingOrder(_currentSortingOrderOffset);
    _funObjects.push_back(watched);
    // Wraps to the lowest order, so objects share an order once more are in flight than the range
    // holds.
    if (++_currentSortingOrderOffset >= _objectsMaxSortingOrder) _currentSortingOrderOffset = _minSortingOrder;
    return object;
}

// Both listeners go before the entry, which holds their ids. If they stayed, the object's next
// Spawn would add a second pair and one burst would play twice. An item that is not on the list is
// ignored.
void BaseFunObjectsEmitter::OnObjectReturnToPoolHandler(foundation::IPoolable* item) {
    auto watched = std::ranges::find(_funObjects, dynamic_cast<IInteractiveFunObject*>(item), &Watched::object);
    if (watched == _funObjects.end()) return;
    item->OnReturnToPool().Remove(watched->returnListener);
    watched->object->OnDestroyParticleRequired().Remove(watched->burstListener);
    _funObjects.erase(watched);
}

void BaseFunObjectsEmitter::PlayBurst(glm::vec3 position) {
    auto* pool = _poolController.TryGet();
    if (pool == nullptr) return;
    auto* item = pool->GetObjectFromPool(engine::EnumKey(PooledFunObjectType::DestroyParticle));
    if (item == nullptr) return;
    auto* particle = dynamic_cast<PoolableParticle*>(item);
    if (particle == nullptr) {
        item->OnReturnToPool().Raise(item);
        return;
    }
    particle->SetSortingLayer(_minSortingLayer);
    particle->SetSortingOrder(_objectsMaxSortingOrder + 1);
    particle->GetTransform().SetPosition(position);
    // Placed and sorted first, then activated, then played, so the burst does not show at the spot
    // where it was last used.
    particle->Owner().SetActive(true);
    particle->Play(true);
    if (_audioController && destroyFunObjectSound)
        _audioController->PlayCustomSound(engine::ObjectOf(destroyFunObjectSound),
                                          services::audio::AudioGroupType::Effects);
}

// --- bubbles ---

void BubblesEmitter::Fields(engine::FieldTable<BubblesEmitter>& t) {
    t.Inherit<BaseFunObjectsEmitter>();
    t.Add("minSpeed", &BubblesEmitter::minSpeed);
    t.Add("maxSpeed", &BubblesEmitter::maxSpeed);
}

void BubblesEmitter::Initialize(foundation::PoolController& poolController,
                                std::shared_ptr<services::audio::IAudioController> audioController, ScreenBounds bounds,
                                int minSortingLayer, int minSortingOrder) {
    BaseFunObjectsEmitter::Initialize(poolController, std::move(audioController), bounds, minSortingLayer,
                                      minSortingOrder);
    // Outside the base's first-call guard, so a repeated call with new bounds still updates the
    // columns and the removal height.
    ComputeColumns(bounds);
    _destroyY = bounds.Top() + destroyOffset;
}

void BubblesEmitter::Emit() {
    for (int i = 0; i < objectsPerEmit; ++i) {
        auto* bubble = Spawn();
        // A failed spawn leaves its column empty for this wave; the others keep their places
        // because x depends on `i` alone.
        if (bubble == nullptr) continue;
        // With a left edge of -6, a width of 12 and three objects, columns are 4 wide and half a
        // column is 2. For `i` = 1 and noise from 0.75 to 1.25, x falls between -0.5 and 0.5,
        // around the middle of its column.
        float x = _startSpawnX + _spawnCellSizeX * static_cast<float>(i) + _spawnHalfCellSizeX * GetNoiseCoefficient();
        float y = _screenBounds.Bottom() + spawnOffset * GetNoiseCoefficient();
        bubble->PoolTransform().SetPosition({x, y, 0});
        // Only the height matters: a bubble's own MoveToTarget ignores the target's x.
        bubble->SetTargetPosition({0, _destroyY, 0});
        bubble->SetSpeed(EmitterRandom().Range(minSpeed, maxSpeed));
        bubble->OnLaunched();
    }
}

// --- rockets ---

void RocketsEmitter::Fields(engine::FieldTable<RocketsEmitter>& t) {
    t.Inherit<BaseFunObjectsEmitter>();
    t.Add("minSpeed", &RocketsEmitter::minSpeed);
    t.Add("maxSpeed", &RocketsEmitter::maxSpeed);
    t.Add("rocketSpawnOffset", &RocketsEmitter::rocketSpawnOffset);
    t.Add("rocketDestroyOffset", &RocketsEmitter::rocketDestroyOffset);
    t.Add("inverse", &RocketsEmitter::inverse);
}

void RocketsEmitter::Initialize(foundation::PoolController& poolController,
                                std::shared_ptr<services::audio::IAudioController> audioController, ScreenBounds bounds,
                                int minSortingLayer, int minSortingOrder) {
    BaseFunObjectsEmitter::Initialize(poolController, std::move(audioController), bounds, minSortingLayer,
                                      minSortingOrder);
    ComputeColumns(bounds);
    _destroyY = bounds.Top() + rocketDestroyOffset;
    if (inverse) _destroyY = -_destroyY;
}

void RocketsEmitter::Emit() {
    for (int i = 0; i < objectsPerEmit; ++i) {
        auto* rocket = Spawn();
        if (rocket == nullptr) continue;
        float x = _startSpawnX + _spawnCellSizeX * static_cast<float>(i) + _spawnHalfCellSizeX * GetNoiseCoefficient();
        float y = inverse ? _screenBounds.Top() : _screenBounds.Bottom() + rocketSpawnOffset * GetNoiseCoefficient();
        // The end x is drawn over the whole width, whatever the start column, which is what makes
        // the paths cross.
        glm::vec2 end{EmitterRandom().Range(_screenBounds.Left(), _screenBounds.Right()), _destroyY};
        auto& transform = rocket->PoolTransform();
        transform.SetPosition({x, y, 0});
        float angle = foundation::Vector2Extensions::RelativeAngle({x, y}, end) + (inverse ? 180.0f : 0.0f);
        transform.SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
        rocket->SetTargetPosition({end, 0});
        float speed = EmitterRandom().Range(minSpeed, maxSpeed);
        // A negative speed turns the climb in a balloon's Sway into a descent.
        rocket->SetSpeed(inverse ? -speed : speed);
        // Launching comes last, since it activates the object: by then its place, rotation, target
        // and speed are set. Speed has to be given afresh each time, as a tap may have scaled the
        // old one.
        rocket->OnLaunched();
    }
}

}  // namespace games::effects
