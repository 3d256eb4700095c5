#pragma once
// The tracing engine's types for scenes and data: pointers, shape views and masks, shape systems,
// idle scaling and localized voice keys.

#include "engine/data/type_registry.hpp"

namespace games::tracing {

void RegisterTracingEngineTypes(engine::TypeRegistry& registry);

}  // namespace games::tracing
