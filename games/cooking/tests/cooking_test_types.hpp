#pragma once
// The types the kitchen's parts copy from their templates (the food pool's items), registered once
// a program, and a rig of Tibo's kitchen clips.

#include "engine/data/type_registry.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "engine/ui/ui_types.hpp"
#include "games/cooking/module.hpp"
#include "ui/tools/motion_views.hpp"

#include <fmt/format.h>

#include <span>
#include <string>
#include <string_view>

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

// A rig of one bone whose clips, each `seconds` long, turn it; it knows the events the kitchen's
// clips fire.
inline std::string ClipsRig(std::span<const std::string_view> clips, float seconds) {
    std::string animations;
    for (const auto& clip : clips)
        animations += fmt::format(
            R"({}"{}": {{"bones": {{"root": {{"rotate": [{{"time": 0, "value": 0}}, {{"time": {}, "value": 1}}]}}}}}})",
            animations.empty() ? "" : ",", clip, seconds);
    return R"({"bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default", "attachments": {}}],
               "events": {"kiaaa": {}, "sneezing_1": {}, "eructation": {}, "drinking": {}}, "animations": {)" +
           animations + "}}";
}

}  // namespace games::cooking::testing
