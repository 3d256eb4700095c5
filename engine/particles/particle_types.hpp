#pragma once
// Registers the ParticleSystem component and its enumerations for scenes.

namespace engine {

class TypeRegistry;

void RegisterParticleTypes(TypeRegistry& registry);

}  // namespace engine
