#include "games/framework/input/game_touch_targets.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"

#include <limits>

namespace games {

namespace {

// The collider's object the gameplay input reports at a screen point: the one under the ray's
// point in the plane, else the nearest along the ray.
engine::SceneObject* GameObjectAt(const engine::PhysicsWorld::StillQueries& physics, const engine::SceneCamera& camera,
                                  glm::ivec2 screen, glm::vec2 point) {
    auto ray = camera.ScreenPointToRay(point, screen);
    auto under = physics.OverlapPoint(glm::vec2(ray.origin), engine::TouchableLayers);
    if (!under.empty()) return &under.front()->Owner();
    auto hits = physics.Raycast(ray, std::numeric_limits<float>::max(), engine::TouchableLayers);
    if (!hits.empty() && hits.front().collider) return &hits.front().collider->Owner();
    return nullptr;
}

// Whether a touch with this hit of the event system reaches a UI element that handles it.
bool UiTakes(const engine::RaycastResult& hit) {
    engine::SceneObject* object = hit.object.TryGet();
    if (!object || hit.collider) return false;
    return engine::EventSystem::FindHandler<engine::PointerClickHandler>(object) ||
           engine::EventSystem::FindHandler<engine::PointerDownHandler>(object) ||
           engine::EventSystem::FindHandler<engine::BeginDragHandler>(object);
}

}  // namespace

std::vector<engine::TouchTarget> FindGameTouchTargets(const engine::SceneCamera& camera, glm::ivec2 screen,
                                                      const engine::EventSystem* events, float spacing) {
    if (!engine::PhysicsWorld::Exists()) return {};
    return engine::FindTouchTargets(
        screen,
        [&](std::span<const glm::vec2> points) {
            std::vector<engine::RaycastResult> ui;
            if (events) ui = events->RaycastEach(points);
            // Taken after the event system's search, which lays out the canvases first.
            engine::PhysicsWorld::StillQueries physics(engine::PhysicsWorld::Current());
            std::vector<engine::SceneObject*> objects;
            objects.reserve(points.size());
            for (size_t i = 0; i < points.size(); ++i)
                objects.push_back(events && UiTakes(ui[i]) ? nullptr
                                                           : GameObjectAt(physics, camera, screen, points[i]));
            return objects;
        },
        spacing);
}

}  // namespace games
