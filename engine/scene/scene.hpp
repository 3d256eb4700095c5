#pragma once
// A loaded scene: its root objects. Scenes are made and loaded by the SceneManager.

#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task_scope.hpp"

#include <string>
#include <vector>

namespace engine {

class SceneManager;

class Scene final : public Object {
public:
    Scene(SceneManager& manager, std::string name);

    const std::string& Name() const noexcept { return _name; }
    std::string TypeName() const override { return "Scene '" + _name + "'"; }
    bool IsLoaded() const noexcept { return !IsDestroyed() && !_unloading; }

    // A new object, a root or under `parent` (which must be in this scene).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<Ref<SceneObject>>& Roots() const noexcept { return _roots; }

    // "Root/Child" from the roots; null when absent.
    SceneObject* Find(std::string_view path) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : _roots)
            if (auto* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto& root : _roots) {
            auto own = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), own.begin(), own.end());
        }
        return found;
    }

    size_t ObjectCount() const;
    SceneManager& Manager() const;

    // The task scope that this scene's components name for their coroutines (none by default; a
    // game's scene names the game's). Ended when the scene unloads.
    TaskScope* Tasks() const noexcept { return _tasks.Raw(); }
    void SetTasks(Ref<TaskScope> scope) { _tasks = std::move(scope); }

private:
    friend class SceneObject;
    friend class SceneManager;
    Ref<TaskScope> _tasks;
    void AddRoot(Ref<SceneObject> object);
    Ref<SceneObject> RemoveRoot(SceneObject& object);
    void Unload();

    SceneManager* _manager;
    std::string _name;
    std::vector<Ref<SceneObject>> _roots;
    bool _unloading = false;
};

}  // namespace engine
