#pragma once
// An orthographic camera: Y up, world units of 100 pixels at the default zoom.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include "engine/core/units.hpp"

namespace engine {

struct Camera {
    glm::vec2 center{0};   // world units at the middle of the view
    float halfHeight = 1;  // world units from the middle to the top edge

    // Shows `pixels` of a target with world (0, 0) at its bottom left, one unit per `pixelsPerUnit` pixels.
    static Camera ForTarget(glm::ivec2 pixels, float pixelsPerUnit = PixelsPerUnit);

    // World to clip space for a target of that size. Depth is flattened: z never clips, it only sorts.
    glm::mat4 ViewProjection(glm::ivec2 targetPixels) const;
    // Target pixels from the bottom left to world units, and back.
    glm::vec2 ScreenToWorld(glm::vec2 pixels, glm::ivec2 targetPixels) const;
    glm::vec2 WorldToScreen(glm::vec2 world, glm::ivec2 targetPixels) const;
};

}  // namespace engine
