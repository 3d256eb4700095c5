/*
 * Deals pooled dots and particles to the tracing scenes and runs the row of dots along a stroke.
 * The pool components register their groups first; items are then fetched by the enum key of their
 * type. For a row, WayVisualization needs its pool from Initialize and its path from SetPath
 * before VisualizePath places the dots and grows them in one sequence. HidePoint then turns
 * progress along the path into a dot index, using the step that CreatePoints stored.
 * ResetVisualizePath undoes a showing and runs before each new path or showing and on destruction.
 */
#include "games/tracing/common/tracing_dots.hpp"

#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <climits>
#include <cmath>

namespace games::tracing {

// Records the parent and scale that ResetPoolItem restores, so it has to run before the dot is
// moved or scaled. The parent is kept as a handle because it may be destroyed before the dot.
void PoolObject::InitializeItem() {
    _parent = Owner().Parent() ? engine::Handle<engine::SceneObject>(Owner().Parent())
                               : engine::Handle<engine::SceneObject>();
    glm::vec3 scale = GetTransform().LocalScale();
    _originalSize = {scale.x, scale.y};
    Owner().SetActive(false);
}

void PoolObject::ResetPoolItem() {
    Owner().SetActive(false);
    // The parent comes back before the scale and position below, which are local and so count
    // relative to it. If it is gone, the dot stays where it hangs.
    if (auto* parent = _parent.TryGet()) Owner().SetParent(parent, false);
    GetTransform().SetLocalScale({_originalSize, 0});
    GetTransform().SetLocalPosition(glm::vec3(0));
}

void ShapeInsidesPoolTask::Fields(engine::FieldTable<ShapeInsidesPoolTask>& t) {
    t.Add("type", &ShapeInsidesPoolTask::_type).Required();
    t.Add("prefab", &ShapeInsidesPoolTask::_prefab).Required();
    t.Add("capacity", &ShapeInsidesPoolTask::_capacity);
}

void ShapePoolController::Fields(engine::FieldTable<ShapePoolController>& t) {
    t.Add("poolController", &ShapePoolController::_poolController).Required();
    t.Add("shapeInsides", &ShapePoolController::_shapeInsides);
}

// The flag keeps a second call from adding the same groups again; ClearPool lowers it, so the
// groups can be registered anew afterwards.
void ShapePoolController::Initialize() {
    if (_initialized) return;
    _initialized = true;
    for (const auto& task : _shapeInsides) _poolController->AddGroupToPool(&task);
}

void ShapePoolController::ClearPool() {
    if (!_initialized) return;
    _initialized = false;
    _poolController->ClearAllGroups();
}

void TraceSymbolParticleTask::Fields(engine::FieldTable<TraceSymbolParticleTask>& t) {
    t.Add("particleType", &TraceSymbolParticleTask::_particleType).Required();
    t.Add("particlePrefab", &TraceSymbolParticleTask::_particlePrefab).Required();
    t.Add("poolCapacity", &TraceSymbolParticleTask::_poolCapacity);
}

void TraceSymbolsParticlesSystem::Fields(engine::FieldTable<TraceSymbolsParticlesSystem>& t) {
    t.Add("particlesPool", &TraceSymbolsParticlesSystem::_particlesPool).Required();
    t.Add("particlePoolTasks", &TraceSymbolsParticlesSystem::_particlePoolTasks);
}

// Keeps no flag, unlike ShapePoolController: every call hands all groups to the pool, so one call
// per pool is expected.
void TraceSymbolsParticlesSystem::Initialize() {
    for (const auto& task : _particlePoolTasks) _particlesPool->AddGroupToPool(&task);
}

// The task ends once the particle has started, not when it has finished; the end is told through
// onEnd, called from the return event.
engine::Task<> TraceSymbolsParticlesSystem::ExecutePlayParticle(TracingLettersParticleType type, glm::vec3 position,
                                                                float delay, bool returnOnEnd,
                                                                engine::Handle<engine::SceneObject> parent,
                                                                ParticleAction onCreate, std::function<void()> onStart,
                                                                std::function<void()> onEnd) {
    if (delay > 0) co_await engine::Delay(delay);
    // Fetched after the delay, so no particle is held while waiting. If the pool gives none, the
    // task ends without calling any of the callbacks.
    auto* item = dynamic_cast<effects::PoolableParticle*>(_particlesPool->GetObjectFromPool(engine::EnumKey(type)));
    if (!item) co_return;
    item->Owner().SetActive(true);
    engine::Handle<effects::PoolableParticle> particle(item);
    // Once: a particle handed back twice would be dealt to two users at once.
    auto returned = std::make_shared<bool>(false);
    // The listener outlives this coroutine, so it captures copies and a handle. The flag belongs
    // to this play: a listener still attached from an earlier play finds its own flag set and does
    // not repeat its onEnd.
    item->OnReturnToPool().Add([particle, onEnd, returned](foundation::IPoolable*) {
        if (*returned) return;
        *returned = true;
        if (auto* live = particle.TryGet()) {
            live->Owner().SetActive(false);
            live->GetTransform().SetPosition(glm::vec3(0));
        }
        if (onEnd) onEnd();
    });
    // A live parent wins and `position` is ignored; with an unset or destroyed parent the particle
    // goes to `position`.
    if (auto* holder = parent.TryGet()) {
        item->Owner().SetParent(holder, false);
        item->GetTransform().SetLocalPosition(glm::vec3(0));
    } else {
        item->GetTransform().SetPosition(position);
    }
    // Runs after placement and before Play, so the caller can still adjust the particle before it
    // starts.
    if (onCreate) onCreate(*item);
    item->Play(returnOnEnd);
    if (onStart) onStart();
}

void TraceSymbolsParticlesSystem::PlayParticle(TracingLettersParticleType type, glm::vec3 position, float delay,
                                               bool returnOnEnd, engine::Handle<engine::SceneObject> parent) {
    foundation::FrameTaskExtensions::Run(ExecutePlayParticle(type, position, delay, returnOnEnd, parent));
}

void WayVisualization::Fields(engine::FieldTable<WayVisualization>& t) {
    t.Add("distanceBetweenPoint", &WayVisualization::_distanceBetweenPoint);
    t.Add("delayBetweenShownPoint", &WayVisualization::_delayBetweenShownPoint);
    t.Add("shownDurationPoint", &WayVisualization::_shownDurationPoint);
    t.Add("point", &WayVisualization::_point);
}

void WayVisualization::Initialize(engine::Handle<foundation::PoolController> pool, engine::EnumKey audioKey,
                                  bool isLoopAudio) {
    _pool = std::move(pool);
    _pointsView.clear();
    _visualizePathAudioKey = audioKey;
    _isLoopAudio = isLoopAudio;
}

void WayVisualization::SetPath(engine::Handle<paths::Path> path, float pointScale) {
    // Clears the old row first, so its dots are not left lying along the previous path.
    ResetVisualizePath();
    _path = std::move(path);
    _pointScale = pointScale;
}

void WayVisualization::VisualizePath() {
    ResetVisualizePath();
    _show.emplace();
    foundation::FrameTaskExtensions::Run(ShowAsync(_show->Token()));
}

void WayVisualization::CreatePoints() {
    auto* path = _path.TryGet();
    if (!path || !_pool) return;
    float spacing = _distanceBetweenPoint * _pointScale;
    // Spacing grows with the dot scale. A path of 2.3 with spacing 0.5 gives floor(4.6) = 4 gaps,
    // a step of 0.25 and five dots, asked for at 0, 0.25, 0.5, 0.75 and 1. Spacing of zero or less
    // gives -1, which the check below rejects along with values that do not fit an int.
    double gaps = spacing > 0 ? std::floor(path->PathDistance / spacing) : -1;
    // A path too short for one gap gets a single dot at its start: there is nothing to divide.
    if (!std::isfinite(gaps) || gaps < 0 || gaps >= INT_MAX) return;
    int count = static_cast<int>(gaps);
    _distanceStep = count > 0 ? 1.0f / static_cast<float>(count) : 0;
    for (int i = 0; i <= count; ++i) {
        auto* item = dynamic_cast<PoolObject*>(_pool->GetObjectFromPool(engine::EnumKey(_point)));
        // When the pool runs out, the row stays shorter but keeps its step, so the indexes in
        // HidePoint still match.
        if (!item) return;
        // A tween left on a reused dot would go on changing it after it is placed here.
        engine::TweenSystem::Current().KillTarget(item->Owner());
        item->GetTransform().SetPosition({path->GetPoint(_distanceStep * static_cast<float>(i)), 0});
        item->GetTransform().SetLocalScale(glm::vec3(_pointScale));
        _pointsView.emplace_back(item);
    }
}

engine::Task<> WayVisualization::ShowAsync(engine::CancellationToken token) {
    if (_audioController && _visualizePathAudioKey.IsSet()) {
        _sound = _audioController->PlaySound(_visualizePathAudioKey);
        if (_sound) _sound->SetLoop(_isLoopAudio);
    }
    CreatePoints();
    auto sequence = engine::New<engine::Sequence>();
    for (size_t i = 0; i < _pointsView.size(); ++i) {
        auto* dot = _pointsView[i].TryGet();
        if (!dot) continue;
        dot->Owner().SetActive(true);
        // The scale set by CreatePoints is the goal of the growth, so it is read before being
        // zeroed. All dots are active from the start but invisible at zero scale.
        glm::vec3 scale = dot->GetTransform().LocalScale();
        dot->GetTransform().SetLocalScale(glm::vec3(0));
        auto grow = engine::DoScale(dot->GetTransform(), scale, _shownDurationPoint);
        // With the default times, five dots start at 0.1 to 0.5 seconds, and the last is full size
        // at 0.7.
        sequence->Insert(static_cast<float>(i + 1) * _delayBetweenShownPoint, grow);
    }
    sequence->SetTarget(Owner());
    _sequence = sequence;
    // Set as the row begins to appear, so a child who starts early already makes dots disappear.
    _isShown = true;
    co_await *sequence;
    (void)token;
    StopSound();
}

// `currentDistance` is a share of the path, like the step. With a step of 0.25, 0.6 gives index 2,
// and HidePoints then hides dots 0 to 3. At zero or below the row stays whole.
void WayVisualization::HidePoint(float currentDistance) {
    if (_pointsView.empty() || currentDistance <= 0 || !_isShown) return;
    // A single dot (a path shorter than one gap) goes as soon as the stroke is begun.
    int index = _distanceStep > 0 ? static_cast<int>(std::floor(currentDistance / _distanceStep)) : 0;
    HidePoints(index);
}

// An index past the end just hides the whole row. Hidden dots stay in _pointsView and go back to
// the pool only on reset.
void WayVisualization::HidePoints(int index) {
    for (int i = 0; i < static_cast<int>(_pointsView.size()) && i <= index + 1; ++i)
        if (auto* dot = _pointsView[static_cast<size_t>(i)].TryGet()) dot->Owner().SetActive(false);
}

void WayVisualization::StopSound() { _sound.Stop(); }

// Can be called repeatedly, as it leaves nothing to undo. The sequence is killed before the dots
// are returned; otherwise it could go on scaling dots that are back in the pool or in another row.
void WayVisualization::ResetVisualizePath() {
    _isShown = false;
    _distanceStep = 0;
    foundation::TweenExtensions::KillIfPlaying(_sequence, false);
    _sequence = {};
    StopSound();
    if (_show) _show->Cancel();
    _show.reset();
    for (auto& dot : _pointsView)
        if (auto* item = dot.TryGet()) item->ReturnToPool();
    _pointsView.clear();
}

}  // namespace games::tracing
