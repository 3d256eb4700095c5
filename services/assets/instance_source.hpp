#pragma once
// What the handle of a scene object made from content holds as its source (GameObjectInstance):
// the object itself when no component type is asked for, else its first component of that type,
// or nothing when it has none.

#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"

#include <optional>
#include <typeindex>

namespace services::assets {

engine::Ref<engine::Object> InstanceSource(engine::SceneObject& made, std::optional<std::type_index> component);

}  // namespace services::assets
