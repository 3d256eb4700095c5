/*
 * Maintains the scene tree: links between parents and children, active state, and teardown.
 * Ownership runs downwards through Ref lists while parents are reached through handles, so an
 * operation that unlinks an object first takes a Ref to it. Hooks may change the tree while it is
 * being walked, which is why loops that call them go by index or over a copy. Changes of active
 * state flow from an object to its components and then to its children.
 */
#include "engine/scene/scene_object.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"

#include <stdexcept>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : _name(std::move(name)), _transform(*this), _scene(&scene) {}

SceneObject::~SceneObject() = default;

Scene& SceneObject::GetScene() const { return _scene.Get(); }

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    UpdateActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy() {
    auto* parent = Parent();
    bool effective = _activeSelf && (!parent || parent->_activeInHierarchy);
    // An unchanged effective flag ends the walk: nothing below can differ. When a parent is
    // activated, a child whose own flag is off stops here, and its subtree stays inactive.
    if (effective == _activeInHierarchy) return;
    // Stored before the loops because Component::Refresh and the children read it.
    _activeInHierarchy = effective;
    Ref<SceneObject> keep(this);
    // Components may add or remove components and children while enabled or disabled.
    for (size_t i = 0; i < _components.size(); ++i) {
        Ref<Component> component = _components[i];
        component->Refresh();
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        Ref<SceneObject> child = _children[i];
        child->UpdateActiveInHierarchy();
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range(fmt::format("layer {} is outside 0..31", layer));
    _layer = layer;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == Parent()) return;
    // Walks up from the new parent; meeting this object there would mean a cycle.
    for (const SceneObject* p = parent; p; p = p->Parent())
        if (p == this)
            throw std::invalid_argument(fmt::format("{} cannot become a child of itself or of its own child", Path()));

    // Read before unlinking, while the old parent still determines the world pose.
    glm::vec3 worldPosition = _transform.Position();
    glm::quat worldRotation = _transform.Rotation();
    glm::vec3 worldScale = _transform.LossyScale();

    // Removal from the old list may drop the only owning reference.
    Ref<SceneObject> keep(this);
    if (auto* old = Parent())
        old->RemoveChild(*this);
    else
        GetScene().RemoveRoot(*this);

    if (parent) {
        // A parent in another scene takes the whole subtree into that scene.
        if (&parent->GetScene() != &GetScene()) MoveToScene(parent->GetScene());
        _parent = Handle<SceneObject>(parent);
        parent->_children.push_back(keep);
        parent->NotifyChildrenChanged();
    } else {
        _parent = nullptr;
        GetScene().AddRoot(keep);
    }

    if (keepWorldPose) {
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
        glm::vec3 parentScale = parent ? parent->GetTransform().LossyScale() : glm::vec3(1);
        // Local scale is world scale over the new parent's: world scale 6 under a parent of scale
        // 2 gives 3.
        _transform.SetLocalScale(SafeDivide(worldScale, parentScale, _transform.LocalScale()));
    } else {
        // The local pose is kept, so the world pose has to be worked out again under the new
        // parent.
        _transform.MarkDirty();
    }
    // Comes last, so enable and disable hooks see the finished tree and pose. An active object
    // moved under an inactive parent is disabled here.
    UpdateActiveInHierarchy();
}

void SceneObject::MoveToScene(Scene& scene) {
    // Changes only the scene handles; the caller updates the root and child lists.
    _scene = Handle<Scene>(&scene);
    for (auto& child : _children) child->MoveToScene(scene);
}

void SceneObject::RemoveChild(SceneObject& child) {
    if (std::erase_if(_children, [&](const Ref<SceneObject>& c) { return c.Raw() == &child; }) > 0)
        NotifyChildrenChanged();
}

void SceneObject::NotifyChildrenChanged() {
    if (IsDestroyed() || _components.empty()) return;
    // A copy, as a hook may add or remove components. The running check is made just before each
    // call, so one stopped by an earlier hook is skipped.
    std::vector<Ref<Component>> components = _components;
    for (auto& component : components)
        if (component->IsActiveAndEnabled()) component->OnChildrenChanged();
}

SceneObject& SceneObject::Child(size_t index) const {
    if (index >= _children.size())
        throw std::out_of_range(fmt::format("{} has {} children, asked for {}", Path(), _children.size(), index));
    return *_children[index];
}

size_t SceneObject::SiblingIndex() const {
    const auto& siblings = Parent() ? Parent()->_children : GetScene().Roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].Raw() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& siblings = Parent() ? Parent()->_children : GetScene()._roots;
    Ref<SceneObject> keep(this);
    std::erase_if(siblings, [this](const Ref<SceneObject>& s) { return s.Raw() == this; });
    // The index counts positions after the removal: in A, B, C, D, moving A to 2 gives B, C, A, D.
    // Larger values are cut to the end, which SetAsLastSibling relies on.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), keep);
    if (auto* parent = Parent()) parent->NotifyChildrenChanged();
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<size_t>::max()); }

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    // Starts at this object, so an object counts as a child of itself.
    for (const SceneObject* p = this; p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // "Arm/Hand" looks for "Arm" and leaves "Hand" for the next round. Each level takes the
        // first live match and never goes back to try a namesake. An empty path gives this object.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (auto& child : current->_children)
            if (child->_name == name && !child->IsDestroyed()) {
                next = child.Raw();
                break;
            }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const { return Parent() ? Parent()->Path() + "/" + _name : _name; }

void SceneObject::AttachComponent(Ref<Component> component, bool awaken) {
    if (component->HasOwner()) throw std::logic_error("a component belongs to one object only");
    component->Attach(*this);
    Component& attached = *component;
    // Listed before Awaken, so OnCreated can already find this component and its siblings through
    // the owner.
    _components.push_back(std::move(component));
    if (awaken) attached.Awaken();
}

void SceneObject::ThrowMissingComponent(const char* type) const {
    throw std::runtime_error(fmt::format("{} has no component of type {}", Path(), type));
}

void SceneObject::Destroy() {
    // The flag keeps repeated calls in one frame from queueing the object more than once.
    if (_destroyQueued || IsDestroyed()) return;
    _destroyQueued = true;
    GetScene().Manager().QueueDestroy(Ref<Object>(this));
}

void SceneObject::DestroyImmediate() {
    if (IsDestroyed()) return;
    Ref<SceneObject> keep(this);
    // Teardown comes before unlinking, so hooks still find the object in its place in the tree.
    Teardown();
    if (auto* parent = Parent())
        parent->RemoveChild(*this);
    else if (auto* scene = _scene.TryGet())
        scene->RemoveRoot(*this);
}

void SceneObject::Teardown() {
    if (IsDestroyed()) return;
    Ref<SceneObject> keep(this);
    // Children first, then own components, each in reverse order of creation.
    for (size_t i = _children.size(); i-- > 0;) {
        Ref<SceneObject> child = _children[i];
        child->Teardown();
    }
    for (size_t i = _components.size(); i-- > 0;) {
        Ref<Component> component = _components[i];
        component->Teardown();
    }
    // Marked only after both loops, so the hooks of children and components still see this object
    // as not destroyed. The lists are released last.
    MarkDestroyed();
    _children.clear();
    _components.clear();
}

}  // namespace engine
