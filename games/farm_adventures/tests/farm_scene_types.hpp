#pragma once
// The scene types the farm parts' scenes are made of, registered once for every test of the program:
// by the game's pack environment, which registers them with the engine's, or else here.

#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "games/farm_adventures/module.hpp"

namespace games::farm_adventures::testing {

inline void RegisterFarmSceneTypes() {
    auto& registry = engine::TypeRegistry::Global();
    if (registry.Find("BarnGamePart")) return;
    engine::RegisterSceneRenderTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterParticleTypes(registry);
    engine::RegisterSkeletonTypes(registry);
    RegisterTypes(registry);
}

}  // namespace games::farm_adventures::testing
