#pragma once
// An orthographic camera on a scene object. It looks along +z from its object's position (a larger
// z is farther), shows `orthographicSize` world units from the middle to the top edge, and draws
// the objects whose layer is in its culling mask into the screen or a render texture. Its object's
// rotation and scale are not applied to the view.

#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

#include <glm/vec4.hpp>

#include <optional>

namespace engine {

template <class T>
class FieldTable;

class SceneCamera final : public Component {
public:
    static void Fields(FieldTable<SceneCamera>& t);

    float OrthographicSize() const noexcept { return _orthographicSize; }
    // Values at or below zero are refused: they would turn the view inside out.
    void SetOrthographicSize(float halfHeight);

    // Cleared to before drawing; none draws over what is there (a second camera over the first).
    std::optional<glm::vec4> clearColor = glm::vec4(0, 0, 0, 1);
    // Bit n set: objects on layer n are drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Cameras draw in ascending depth; equal depths in the order the tree lists them.
    int depth = 0;
    // Drawn into this texture instead of the screen when set.
    Ref<RenderTexture> target;

    bool Culls(int layer) const noexcept { return layer < 0 || layer > 31 || !(cullingMask & (1u << layer)); }

    // The view for a target of that size (the render texture's when set).
    Camera View(glm::ivec2 targetPixels) const;
    // Target pixels from the bottom left to world space on the camera's plane, and back (z dropped).
    glm::vec3 ScreenToWorld(glm::vec2 pixels, glm::ivec2 targetPixels) const;
    glm::vec2 WorldToScreen(const glm::vec3& world, glm::ivec2 targetPixels) const;
    // The ray through a target pixel, from the camera's plane along its view.
    Ray3 ScreenPointToRay(glm::vec2 pixels, glm::ivec2 targetPixels) const;
    // World units across one target pixel.
    float WorldUnitsPerPixel(glm::ivec2 targetPixels) const;

    // The tag that makes a camera the main one.
    static constexpr const char* MainCameraTag = "MainCamera";
    // The main camera of the loaded scenes: the first active one that draws to the screen and
    // whose object is tagged MainCameraTag, else the first active one that draws to the screen;
    // none when there is no such camera.
    static SceneCamera* Main();
    // Tags the camera's object, so that it is the main one (untagging the other main cameras).
    void SetAsMain();

protected:
    // Checks an authored size as SetOrthographicSize does.
    void OnCreated() override;

private:
    float _orthographicSize = 3.6f;
};

}  // namespace engine
