#pragma once

#include "engine/data/type_registry.hpp"

namespace games::tracing {

// The word tracing game's types: its game, data records and sounds.
void RegisterTraceWordTypes(engine::TypeRegistry& registry);
// Registers the game with the app's built games.
void RegisterTraceWord();

}  // namespace games::tracing
