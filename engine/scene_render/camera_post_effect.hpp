#pragma once
// A post effect on a camera's object. While one is enabled, the camera draws into a picture of its
// target's size instead, and the effect draws that picture into the camera's target, changed as it
// likes. Several enabled effects run in their object's component order, each over the picture the
// one before it made; with none enabled the camera draws straight into its target and costs
// nothing more.

#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"

#include <glm/vec2.hpp>

namespace engine {

class CameraPostEffect : public Component {
public:
    // Called with a pass open over the destination, seen in target pixels from the bottom left
    // (the window's surface, the camera's render texture or the next effect's picture). `source`
    // holds what the camera drew, or the previous effect's result. The destination is cleared as
    // the camera would clear it, so drawing nothing leaves the camera's picture out.
    virtual void OnRender(Renderer& renderer, const Texture& source, glm::ivec2 targetPixels) = 0;

    // Draws `source` over the whole pass of `targetPixels` through `material`.
    static void DrawPicture(Renderer& renderer, const Texture& source, glm::ivec2 targetPixels,
                            const Material& material = {});
};

}  // namespace engine
