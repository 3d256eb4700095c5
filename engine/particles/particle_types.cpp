/*
 * Adds the particle component to a registry, plus the two enumerations its shape and space fields
 * use.
 */
#include "engine/particles/particle_types.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_system.hpp"

namespace engine {

void RegisterParticleTypes(TypeRegistry& registry) {
    registry.Add<ParticleSystem>();
    registry.AddEnum<EmitShape>();
    registry.AddEnum<SimulationSpace>();
}

}  // namespace engine
