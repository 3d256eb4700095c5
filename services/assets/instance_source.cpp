/*
 * Compares each component's exact dynamic type with the one asked for, in the order Components()
 * gives them, so a component of a class derived from it does not match.
 */
#include "services/assets/instance_source.hpp"

#include "engine/scene/component.hpp"

#include <typeinfo>

namespace services::assets {

engine::Ref<engine::Object> InstanceSource(engine::SceneObject& made, std::optional<std::type_index> component) {
    if (!component) return engine::Ref<engine::Object>(&made);
    for (const auto& candidate : made.Components())
        if (engine::Component* raw = candidate.Raw(); std::type_index(typeid(*raw)) == *component)
            return engine::Ref<engine::Object>(raw);
    return {};
}

}  // namespace services::assets
