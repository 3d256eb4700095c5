/*
 * Holds the root objects of one scene and, through them, the whole tree. Creation links an object
 * under its parent or among the roots, lookups and counts walk down from the roots, and unloading
 * tears the trees down before dropping them.
 */
#include "engine/scene/scene.hpp"

#include "engine/scene/scene_manager.hpp"

#include <stdexcept>

namespace engine {

Scene::Scene(SceneManager& manager, std::string name) : _manager(&manager), _name(std::move(name)) {}

SceneManager& Scene::Manager() const { return *_manager; }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (!IsLoaded()) throw std::logic_error(fmt::format("{} is not loaded", TypeName()));
    if (parent && &parent->GetScene() != this)
        throw std::invalid_argument(fmt::format("{} is not in {}", parent->Path(), TypeName()));
    auto object = New<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    if (parent) {
        created._parent = Handle<SceneObject>(parent);
        parent->_children.push_back(std::move(object));
        // Set directly, without hooks: the new object has no components yet.
        created._activeInHierarchy = parent->ActiveInHierarchy();
        parent->NotifyChildrenChanged();
    } else {
        _roots.push_back(std::move(object));
    }
    return created;
}

void Scene::AddRoot(Ref<SceneObject> object) {
    object->MoveToScene(*this);
    _roots.push_back(std::move(object));
}

Ref<SceneObject> Scene::RemoveRoot(SceneObject& object) {
    // Taken before the erase, which may drop the last other reference.
    Ref<SceneObject> removed(&object);
    std::erase_if(_roots, [&](const Ref<SceneObject>& r) { return r.Raw() == &object; });
    return removed;
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    // "Root/Child" splits into "Root" and "Child". Only the first live root of that name is
    // searched, even if a later namesake has the child.
    std::string_view first = path.substr(0, slash);
    for (auto& root : _roots)
        if (root->Name() == first && !root->IsDestroyed())
            return slash == std::string_view::npos ? root.Raw() : root->Find(path.substr(slash + 1));
    return nullptr;
}

size_t Scene::ObjectCount() const {
    size_t count = 0;
    // The visitor returns false to keep the walk going; true includes inactive objects.
    for (auto& root : _roots) root->Visit(true, [&](const SceneObject&) { return ++count, false; });
    return count;
}

void Scene::Unload() {
    // Set first, so CreateObject refuses new objects from hooks that run during the teardown.
    _unloading = true;
    Ref<Scene> keep(this);
    if (_tasks) _tasks->End();
    for (size_t i = _roots.size(); i-- > 0;) {
        Ref<SceneObject> root = _roots[i];
        root->Teardown();
    }
    _roots.clear();
    MarkDestroyed();
}

}  // namespace engine
