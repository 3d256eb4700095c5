/*
 * Keeps a component's running state in step with its own flags and its object's. Awaken,
 * SetEnabled and the owner's active changes all lead to Refresh, which compares the wanted state
 * with _running and calls hooks only on a change. Routines are accepted only while the component
 * runs.
 */
#include "engine/scene/component.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

Component::~Component() = default;

SceneObject& Component::Owner() const { return _owner.Get(); }

Transform& Component::GetTransform() const { return Owner().GetTransform(); }

TaskScope* Component::OwnTaskScope() const noexcept {
    auto* owner = _owner.TryGet();
    if (!owner || !owner->HasScene()) return nullptr;
    return owner->GetScene().Tasks();
}

std::span<const Ref<Component>> Component::OwnerComponents() const { return Owner().Components(); }

void Component::Attach(SceneObject& owner) { _owner = Handle<SceneObject>(&owner); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Refresh();
}

void Component::Awaken() {
    if (_awake || IsDestroyed()) return;
    // Set before OnCreated, so a nested Awaken does nothing.
    _awake = true;
    OnCreated();
    Refresh();
}

void Component::Refresh() {
    bool shouldRun = !IsDestroyed() && _awake && _enabled && _owner && _owner->ActiveInHierarchy();
    if (shouldRun == _running) return;
    // Changed before the hooks, so a hook that calls SetEnabled compares against the new state.
    _running = shouldRun;
    if (shouldRun) {
        if (SceneManager::Exists()) SceneManager::Current().Register(*this);
        OnEnabled();
    } else {
        StopAllRoutines();
        OnDisabled();
    }
}

void Component::Teardown() {
    if (IsDestroyed()) return;
    if (_running) {
        _running = false;
        StopAllRoutines();
        OnDisabled();
    }
    StopAllRoutines();
    MarkDestroyed();
}

void Component::Destroy() {
    if (_destroyQueued || IsDestroyed()) return;
    _destroyQueued = true;
    SceneManager::Current().QueueDestroy(Ref<Object>(this));
}

void Component::DestroyImmediate() {
    // The owner's list may hold the last reference, and the erase below would then free this
    // object in mid-call.
    Ref<Component> keep(this);
    Teardown();
    if (auto* owner = _owner.TryGet())
        std::erase_if(owner->_components, [this](const Ref<Component>& c) { return c.Raw() == this; });
}

RoutineId Component::StartRoutine(Task<> routine) {
    std::erase_if(_routines, [](const Routine& r) { return r.task.IsDone(); });
    if (!_running) {
        routine.Cancel();
        // Ids start at 1, so 0 means that nothing was started.
        return 0;
    }
    routine.Forget();
    _routines.push_back({++_nextRoutine, std::move(routine)});
    return _nextRoutine;
}

void Component::StopRoutine(RoutineId id) {
    for (auto& routine : _routines)
        if (routine.id == id) {
            Task<> task = routine.task;
            task.Cancel();
        }
    // Erases by completion, not by id: a cancelled task that is not yet done stays listed.
    std::erase_if(_routines, [](const Routine& r) { return r.task.IsDone(); });
}

void Component::StopAllRoutines() {
    // The list is emptied first, so code run by a cancel can change _routines without upsetting
    // this loop.
    auto routines = std::move(_routines);
    _routines.clear();
    for (auto& routine : routines) routine.task.Cancel();
}

}  // namespace engine
