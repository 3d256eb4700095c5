/*
 * Enters the animator component, its controller asset and two enumerations into the type registry
 * that the caller hands in.
 */
#include "engine/animator/animator_types.hpp"

#include "engine/animator/animator.hpp"
#include "engine/data/type_registry.hpp"

namespace engine {

void RegisterAnimatorTypes(TypeRegistry& registry) {
    registry.Add<Animator>();
    registry.Add<AnimatorController>();
    registry.AddEnum<ParameterType>();
    registry.AddEnum<ConditionMode>();
}

}  // namespace engine
