#pragma once
// The letter tracing games' module: its types for scenes and data, and its built games, the capitals'
// game and the game of capitals and small letters.

#include "engine/data/type_registry.hpp"

namespace games::tracing {

void RegisterTraceLettersTypes(engine::TypeRegistry& registry);
void RegisterTraceLetters();

}  // namespace games::tracing
