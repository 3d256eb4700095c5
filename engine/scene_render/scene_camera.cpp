/*
 * Derives an orthographic view from the object's position and a half height, and converts between
 * target pixels and world space with it. Both conversions go through View, so they stay inverse to
 * each other. Main keeps no stored answer: it searches the loaded scenes on each call, and the
 * object's tag is the only state it shares with SetAsMain.
 */
#include "engine/scene_render/scene_camera.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/transform.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace engine {

void SceneCamera::SetOrthographicSize(float halfHeight) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(halfHeight > 0) || !std::isfinite(halfHeight))
        throw std::invalid_argument(fmt::format("camera size must be above zero, not {}", halfHeight));
    _orthographicSize = halfHeight;
}

SceneCamera* SceneCamera::Main() {
    if (!SceneManager::Exists()) return nullptr;
    SceneCamera* first = nullptr;
    for (const auto& scene : SceneManager::Current().Scenes()) {
        if (!scene->IsLoaded()) continue;
        for (SceneCamera* camera : scene->FindObjectsOfType<SceneCamera>()) {
            if (!camera->IsActiveAndEnabled() || camera->target) continue;
            if (camera->Owner().Tag() == MainCameraTag) return camera;
            // Only a fallback: the search goes on, since a tagged camera in a later scene still
            // wins.
            if (!first) first = camera;
        }
    }
    return first;
}

void SceneCamera::SetAsMain() {
    if (SceneManager::Exists())
        for (const auto& scene : SceneManager::Current().Scenes())
            for (SceneCamera* camera : scene->FindObjectsOfType<SceneCamera>(true))
                if (camera != this && camera->Owner().Tag() == MainCameraTag) camera->Owner().SetTag("");
    Owner().SetTag(MainCameraTag);
}

Camera SceneCamera::View(glm::ivec2 targetPixels) const {
    glm::vec3 position = GetTransform().Position();
    return Camera{.center = glm::vec2(position), .halfHeight = _orthographicSize};
}

glm::vec3 SceneCamera::ScreenToWorld(glm::vec2 pixels, glm::ivec2 targetPixels) const {
    glm::vec3 position = GetTransform().Position();
    return glm::vec3(View(targetPixels).ScreenToWorld(pixels, targetPixels), position.z);
}

glm::vec2 SceneCamera::WorldToScreen(const glm::vec3& world, glm::ivec2 targetPixels) const {
    return View(targetPixels).WorldToScreen(glm::vec2(world), targetPixels);
}

Ray3 SceneCamera::ScreenPointToRay(glm::vec2 pixels, glm::ivec2 targetPixels) const {
    return Ray3{.origin = ScreenToWorld(pixels, targetPixels), .direction = glm::vec3(0, 0, 1)};
}

float SceneCamera::WorldUnitsPerPixel(glm::ivec2 targetPixels) const {
    // With a half height of 3.6 and a target 720 pixels high, 7.2 / 720 gives 0.01; a target
    // without height gives 0 instead of dividing by zero.
    return targetPixels.y > 0 ? 2 * _orthographicSize / float(targetPixels.y) : 0;
}

// Fields binds the member directly, so an authored size has not passed the setter's check until
// here.
void SceneCamera::OnCreated() { SetOrthographicSize(_orthographicSize); }

void SceneCamera::Fields(FieldTable<SceneCamera>& t) {
    t.Add("orthographicSize", &SceneCamera::_orthographicSize);
    t.Add("clearColor", &SceneCamera::clearColor).AsColor();
    t.Add("cullingMask", &SceneCamera::cullingMask);
    t.Add("depth", &SceneCamera::depth);
}

}  // namespace engine
