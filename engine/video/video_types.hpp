#pragma once
// Registers the VideoPlayer component for scenes.

namespace engine {

class TypeRegistry;

void RegisterVideoTypes(TypeRegistry& registry);

}  // namespace engine
