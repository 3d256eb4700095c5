#pragma once
// Behaviour attached to a scene object. The object owns its components; a component reaches its
// object through a Handle. Hooks, in the order they come:
//
//   OnCreated   once, after its fields are loaded and its dependencies injected
//   OnEnabled   each time it becomes active and enabled
//   OnStarted   once, before its first Update (so after an Initialize called in the same frame)
//   Update, LateUpdate, FixedStep   each frame / fixed step while active and enabled
//   OnDisabled  each time it stops being active and enabled (also before being destroyed)
//   OnChildrenChanged  while running, when its object gains, loses or reorders children
//   OnDestroyed once (the engine::Object hook)
//
// Routines started with StartRoutine stop (are cancelled) when the component is disabled or
// destroyed; a routine may stop itself.

#include "engine/core/object.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/task.hpp"

#include <span>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

using RoutineId = uint64_t;

class Component : public virtual Object {
public:
    ~Component() override;

    SceneObject& Owner() const;
    Transform& GetTransform() const;
    bool HasOwner() const noexcept { return _owner.IsAlive(); }

    // The task scope of the owner's scene (see Scene::Tasks).
    TaskScope* OwnTaskScope() const noexcept override;

    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const noexcept { return _running; }

    // Destroys this component at the end of the frame.
    void Destroy();
    void DestroyImmediate();

    // Another component of the same object, or null. Needs only T's own header.
    template <class T>
    T* GetComponent() const;

    RoutineId StartRoutine(Task<> routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // For loaders: runs OnCreated once fields are set and dependencies injected.
    void Awaken();
    bool IsAwake() const noexcept { return _awake; }

    // For copies of a live object: takes over what `original` (a component of the same type) holds
    // beyond its field table, such as a sprite or a text given in code. Called after the fields are
    // copied and before OnCreated.
    virtual void CopyUnlistedState(const Component& original) {}

protected:
    Component() = default;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void Update(const FrameTime& time) {}
    virtual void LateUpdate(const FrameTime& time) {}
    virtual void FixedStep(const FrameTime& time) {}
    virtual void OnDisabled() {}
    virtual void OnChildrenChanged() {}

private:
    friend class SceneObject;
    friend class SceneManager;
    // The owner's components; for GetComponent, which must not need the owner's type.
    std::span<const Ref<Component>> OwnerComponents() const;
    void Attach(SceneObject& owner);
    // Brings the running state in line with enabled and the object's active flag.
    void Refresh();
    void Teardown();

    Handle<SceneObject> _owner;
    bool _enabled = true;
    bool _awake = false;
    bool _running = false;
    bool _started = false;
    bool _destroyQueued = false;
    bool _registered = false;
    struct Routine {
        RoutineId id;
        Task<> task;
    };
    std::vector<Routine> _routines;
    RoutineId _nextRoutine = 0;
};

// The first component among `components` of type T that is not being destroyed, or null.
template <class T>
T* FindComponent(std::span<const Ref<Component>> components) {
    for (const auto& component : components)
        if (auto* typed = dynamic_cast<T*>(component.Raw()); typed && !component->IsDestroyed()) return typed;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return FindComponent<T>(OwnerComponents());
}

}  // namespace engine
