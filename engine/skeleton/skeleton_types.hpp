#pragma once
// Registers the skeleton components that scenes name: SkeletonAnimation and BoneFollower.

namespace engine {

class TypeRegistry;

void RegisterSkeletonTypes(TypeRegistry& registry);

}  // namespace engine
