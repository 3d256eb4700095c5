#pragma once
// A reference to a scene component that stands for an interface T: it hands out whichever
// component of the referenced component's object implements T, looked up on each read. Templates
// store these where an installer binds a presenter over authored views.

#include "engine/data/value_type.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace flows {

template <class T>
class ComponentInterfaceReference {
public:
    ComponentInterfaceReference() = default;
    // Throws std::invalid_argument when the component's object has nothing implementing T.
    explicit ComponentInterfaceReference(engine::Component& component) {
        if (!Validate(&component)) throw std::invalid_argument("Object must implement " + InterfaceName() + " (obj)");
        _object = engine::Handle<engine::Component>(&component);
    }

    static std::string InterfaceName() { return engine::ReadableTypeName(typeid(T)); }

    // Null when the reference is empty or its component is gone.
    T* Value() const { return IsValid() ? _object->Owner().template GetComponent<T>() : nullptr; }
    bool IsValid() const { return _object.IsAlive() && Validate(_object.Raw()); }
    explicit operator bool() const { return IsValid(); }

    static bool Validate(engine::Component* component) {
        return component && !component->IsDestroyed() && component->HasOwner() &&
               component->Owner().template GetComponent<T>() != nullptr;
    }

private:
    engine::Handle<engine::Component> _object;
};

template <class T>
using ComponentInterfaceReferences = std::vector<std::optional<ComponentInterfaceReference<T>>>;

// Checks over authored lists, where an empty optional is a null entry.
template <class T>
bool IsAnyInvalid(const ComponentInterfaceReferences<T>& references) {
    for (const auto& reference : references)
        if (!reference || !reference->IsValid()) return true;
    return false;
}
template <class T>
bool IsValid(const ComponentInterfaceReferences<T>& references) {
    return !IsAnyInvalid(references);
}
template <class T>
bool IsValidAndNonEmpty(const ComponentInterfaceReferences<T>& references) {
    return !references.empty() && !IsAnyInvalid(references);
}
template <class T>
bool IsAnyInvalidOrEmpty(const ComponentInterfaceReferences<T>& references) {
    return !IsValidAndNonEmpty(references);
}

// The values of the valid entries, in order; the others are dropped.
template <class T>
std::vector<engine::Ref<T>> ToValuesList(const ComponentInterfaceReferences<T>& references) {
    std::vector<engine::Ref<T>> values;
    for (const auto& reference : references)
        if (reference)
            if (T* value = reference->Value()) values.emplace_back(value);
    return values;
}

// A reference to every component under `root` (inactive objects too) that implements T, in tree
// order: how an installer fills its list of views from the template it sits on.
template <class T>
ComponentInterfaceReferences<T> CollectInterfaceReferences(const engine::SceneObject& root) {
    ComponentInterfaceReferences<T> references;
    for (auto* view : root.template GetComponentsInChildren<T>(true))
        if (auto* component = dynamic_cast<engine::Component*>(view))
            references.emplace_back(ComponentInterfaceReference<T>(*component));
    return references;
}

}  // namespace flows
