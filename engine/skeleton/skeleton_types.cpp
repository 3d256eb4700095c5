/*
 * Adds both skeleton component types to the caller's registry, for scene documents to name.
 */
#include "engine/skeleton/skeleton_types.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/skeleton/skeleton_animation.hpp"

namespace engine {

void RegisterSkeletonTypes(TypeRegistry& registry) {
    registry.Add<SkeletonAnimation>();
    registry.Add<BoneFollower>();
}

}  // namespace engine
