#pragma once
// The types the kitchen's parts copy from their templates (the food pool's items), registered once
// a program.

#include "engine/data/type_registry.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "engine/ui/ui_types.hpp"
#include "games/cooking/module.hpp"
#include "ui/tools/motion_views.hpp"

namespace games::cooking::testing {

inline void RegisterTestTypesOnce() {
    static const bool done = [] {
        // The playthrough's content registers the engine's and the game's types first.
        auto& registry = engine::TypeRegistry::Global();
        if (registry.Find("SpriteRenderer") == nullptr) engine::RegisterSceneRenderTypes(registry);
        if (registry.Find("BoxCollider2D") == nullptr) engine::RegisterPhysicsTypes(registry);
        if (registry.Find("SkeletonAnimation") == nullptr) engine::RegisterSkeletonTypes(registry);
        if (registry.Find("UiText") == nullptr) engine::RegisterUiTypes(registry);
        if (registry.Find("SpriteRendererFrameAnimation") == nullptr)
            registry.Add<ui::tools::SpriteRendererFrameAnimation>("SpriteRendererFrameAnimation");
        if (registry.Find("InteractiveFoodItem") == nullptr) RegisterTypes(registry);
        return true;
    }();
    (void)done;
}

}  // namespace games::cooking::testing
