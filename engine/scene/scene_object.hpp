#pragma once
// A node of the scene tree: a name, a pose, an active flag, a layer and a tag, components and
// children. The scene (or the parent) owns the object; everyone else holds a Handle.

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    // Use Scene::CreateObject.
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string TypeName() const override { return "SceneObject '" + _name + "'"; }

    Transform& GetTransform() noexcept { return _transform; }
    const Transform& GetTransform() const noexcept { return _transform; }
    Scene& GetScene() const;
    bool HasScene() const noexcept { return _scene.IsAlive(); }

    // Own flag, and the effective one (own and all ancestors').
    bool ActiveSelf() const noexcept { return _activeSelf; }
    bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const noexcept { return _layer; }
    void SetLayer(int layer);
    const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    // The tree.
    SceneObject* Parent() const noexcept { return _parent.TryGet(); }
    // Moves under `parent` (null: a root of its scene). With keepWorldPose the world pose stays.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    size_t ChildCount() const noexcept { return _children.size(); }
    SceneObject& Child(size_t index) const;
    const std::vector<Ref<SceneObject>>& Children() const noexcept { return _children; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const SceneObject& ancestor) const;
    // "Child/Grandchild" below this object; null when absent. Inactive objects count.
    SceneObject* Find(std::string_view path) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = New<T>(std::forward<Args>(args)...);
        T& result = *component;
        AttachComponent(std::move(component), true);
        return result;
    }
    // For loaders: attaches without OnCreated; call Component::Awaken when fields are set.
    void AttachComponent(Ref<Component> component, bool awaken);
    const std::vector<Ref<Component>>& Components() const noexcept { return _components; }

    template <class T>
    T* GetComponent() const {
        return FindComponent<T>(_components);
    }
    // Throws with the object's path when absent.
    template <class T>
    T& RequireComponent() const {
        if (auto* found = GetComponent<T>()) return *found;
        ThrowMissingComponent(typeid(T).name());
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.Raw()); typed && !component->IsDestroyed())
                found.push_back(typed);
        return found;
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const SceneObject& o) { return (found = o.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Visit(includeInactive, [&](const SceneObject& o) {
            auto own = o.GetComponents<T>();
            found.insert(found.end(), own.begin(), own.end());
            return false;
        });
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (auto* found = o->GetComponent<T>()) return found;
        return nullptr;
    }

    // Destroys this object, its children and components at the end of the frame.
    void Destroy();
    // Destroys now. Not from inside this object's own hooks unless you know what follows.
    void DestroyImmediate();
    bool IsDestroyQueued() const noexcept { return _destroyQueued; }

    // "Root/Child/This", for messages.
    std::string Path() const;

    // Calls `visit` on this object and its descendants, depth first; stops when it returns true.
    template <class F>
    bool Visit(bool includeInactive, F&& visit) const {
        if (!includeInactive && !_activeInHierarchy) return false;
        if (visit(*this)) return true;
        for (size_t i = 0; i < _children.size(); ++i)
            if (_children[i]->Visit(includeInactive, visit)) return true;
        return false;
    }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    [[noreturn]] void ThrowMissingComponent(const char* type) const;
    void UpdateActiveInHierarchy();
    void RemoveChild(SceneObject& child);
    void NotifyChildrenChanged();
    void Teardown();
    void MoveToScene(Scene& scene);

    std::string _name;
    Transform _transform;
    Handle<Scene> _scene;
    Handle<SceneObject> _parent;
    std::vector<Ref<SceneObject>> _children;
    std::vector<Ref<Component>> _components;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
};

}  // namespace engine
