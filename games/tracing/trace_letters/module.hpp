#pragma once
// The letter tracing game's module: its types for scenes and data, and its built game.

#include "engine/data/type_registry.hpp"

namespace games::tracing {

void RegisterTraceLettersTypes(engine::TypeRegistry& registry);
void RegisterTraceLetters();

}  // namespace games::tracing
