#pragma once
// The digit tracing game's module: its types for scenes and data, and its built game.

#include "engine/data/type_registry.hpp"

namespace games::tracing {

void RegisterTraceNumbersTypes(engine::TypeRegistry& registry);
void RegisterTraceNumbers();

}  // namespace games::tracing
