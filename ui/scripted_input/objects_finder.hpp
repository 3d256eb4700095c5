#pragma once
// What scripted input asks of the scene: the object a path, a name or a component names, what lies
// under a screen point (for the event system and for the colliders of a game) and where an object
// lies on the screen. Screen points are pixels from the bottom left. It holds no state.

#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace ui::scripted_input {

// A camera that sees an object and the object's point on the screen through it.
struct SeenObject {
    bool seen = false;
    // The camera that sees it; null for an object of an overlay canvas, which needs none.
    engine::SceneCamera* camera = nullptr;
    // x and y in pixels, z the depth in front of the camera; through the last camera tried when
    // none sees it.
    glm::vec3 point{-1};
};

class ObjectsFinder final {
public:
    // Names joined by "/" from a root object of the active scene, each a direct child of the one
    // before; empty segments stay (a leading "/" names no root). Null when a name is missing.
    static engine::SceneObject* FindByPath(const std::string& path);
    // The first active object of that name in the loaded scenes, depth first. Null when none.
    static engine::SceneObject* FindByName(const std::string& name);
    // The object of the first active component of type T in the loaded scenes. Null when none.
    template <class T>
    static engine::SceneObject* FindByComponent() {
        if (!engine::SceneManager::Exists()) return nullptr;
        for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
            for (const auto& root : scene->Roots())
                if (auto* found = root->GetComponentInChildren<T>())
                    if (found->IsActiveAndEnabled()) return &found->Owner();
        return nullptr;
    }

    // The collider's object under the point, nearest first through the deepest camera first.
    static engine::SceneObject* GetRaycastHitObject(glm::vec2 point);
    // That hit's interactive root: the nearest object up from it with a rigid body, else the hit.
    static engine::SceneObject* GetRootInteractiveObject(glm::vec2 point);
    // The UI object under the point that should take a click: the first hit whose own object
    // handles clicks, else the topmost hit. Null when no UI lies there.
    static engine::SceneObject* FindEventSystemObject(glm::vec2 point);
    // The UI object at the point, or else the interactive root of the collider there.
    static engine::SceneObject* FindObjectAtCoordinates(glm::vec2 point);

    // The object's screen point through `camera`: the middle of its rectangle for a UI object (an
    // overlay canvas's rectangle is on the screen already; a camera canvas's own camera projects
    // it), else its position.
    static glm::vec3 GetScreenPosition(engine::SceneObject& object, const engine::SceneCamera* camera);
    // The first camera, deepest first, that shows the object inside the screen (0 < x < width,
    // 0 < y < height, in front of it). An overlay canvas's object is seen without a camera.
    static SeenObject FindCameraThatSeesObject(engine::SceneObject& object);
    // The screen point of an object that the screen shows. Throws std::runtime_error naming the
    // object when nothing shows it.
    static glm::vec2 ScreenPointOf(engine::SceneObject& object);
};

}  // namespace ui::scripted_input
