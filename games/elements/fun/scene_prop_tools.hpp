#pragma once
// What the scene props' code shares: the clock, a point's place, showing and hiding.

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tween/tween.hpp"

namespace games::fun::props {

inline double Now() { return engine::Scheduler::Current().Time().time; }

inline glm::vec3 At(const engine::Handle<engine::SceneObject>& point) { return point->GetTransform().Position(); }

inline void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (auto* live = object.TryGet()) live->SetActive(active);
}

inline void SetVisible(const engine::Handle<engine::SpriteRenderer>& renderer, bool visible) {
    if (auto* live = renderer.TryGet()) live->SetEnabled(visible);
}

}  // namespace games::fun::props
