#pragma once
// The scene types the farm parts' scenes are made of, registered once for every test of the program.

#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "games/farm_adventures/module.hpp"

namespace games::farm_adventures::testing {

inline void RegisterFarmSceneTypes() {
    static const bool registered = [] {
        auto& registry = engine::TypeRegistry::Global();
        engine::RegisterSceneRenderTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterParticleTypes(registry);
        engine::RegisterSkeletonTypes(registry);
        RegisterTypes(registry);
        return true;
    }();
    (void)registered;
}

}  // namespace games::farm_adventures::testing
