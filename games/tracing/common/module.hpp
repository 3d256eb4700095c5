#pragma once
// The types the tracing games' scenes and data name: the engine's, the levels and environments,
// the dots, particles and guides, and the shape systems built on them. Added once, whichever
// tracing game registers first.

#include "engine/data/type_registry.hpp"

namespace games::tracing {

void RegisterTracingCommonTypes(engine::TypeRegistry& registry);

}  // namespace games::tracing
