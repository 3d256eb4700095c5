#pragma once
// Registers the bodies, colliders and joints that scenes name.

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
