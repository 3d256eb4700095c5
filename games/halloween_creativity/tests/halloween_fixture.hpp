#pragma once
// The Halloween creator's tests' scene types, registered once for every test of the program: the
// playthrough's environment registers them all with the game's when it opens the pack.

#include "engine/data/type_registry.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "games/elements/decor/module.hpp"
#include "games/halloween_creativity/module.hpp"

namespace games::halloween_creativity::testing {

inline void RegisterTestTypes() {
    static const bool registered = [] {
        auto& registry = engine::TypeRegistry::Global();
        if (registry.Find("HalloweenCreativity")) return true;
        engine::RegisterSceneRenderTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterSkeletonTypes(registry);
        decor::RegisterTypes(registry);
        RegisterTypes(registry);
        return true;
    }();
    (void)registered;
}

}  // namespace games::halloween_creativity::testing
