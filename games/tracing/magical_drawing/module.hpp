#pragma once
// The magical drawing game's module: its types for scenes and data, and its built game.

#include "engine/data/type_registry.hpp"

namespace games::tracing {

void RegisterMagicalDrawingTypes(engine::TypeRegistry& registry);
void RegisterMagicalDrawing();

}  // namespace games::tracing
