#pragma once
// The name tracing game's module: its types for scenes and data, and its built game.

#include "engine/data/type_registry.hpp"

namespace games::tracing {

void RegisterTraceChildNameTypes(engine::TypeRegistry& registry);
void RegisterTraceChildName();

}  // namespace games::tracing
