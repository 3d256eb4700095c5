#pragma once
// The colouring part's types, for the scenes and data that hold it.

#include "engine/data/type_registry.hpp"

namespace games::tracing {

void RegisterDrawPartTypes(engine::TypeRegistry& registry);

}  // namespace games::tracing
