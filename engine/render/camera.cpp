/*
 * Maps between world units, target pixels and clip space; the width follows from the target's
 * aspect, so ScreenToWorld and WorldToScreen undo each other only for the same target size.
 */
#include "engine/render/camera.hpp"

namespace engine {

Camera Camera::ForTarget(glm::ivec2 pixels, float pixelsPerUnit) {
    // 800x600 pixels at 100 per unit give centre (4, 3) and halfHeight 3.
    return {glm::vec2(pixels) / (2.0f * pixelsPerUnit), float(pixels.y) / (2.0f * pixelsPerUnit)};
}

glm::mat4 Camera::ViewProjection(glm::ivec2 targetPixels) const {
    float aspect = targetPixels.y > 0 ? float(targetPixels.x) / float(targetPixels.y) : 1.0f;
    float halfWidth = halfHeight * aspect;
    // Column 2 and m[3][2] stay 0, so clip z is 0 whatever the world z.
    glm::mat4 m(0.0f);
    m[0][0] = 1.0f / halfWidth;
    m[1][1] = 1.0f / halfHeight;
    m[3][0] = -center.x / halfWidth;
    m[3][1] = -center.y / halfHeight;
    m[3][3] = 1.0f;
    return m;
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 pixels, glm::ivec2 targetPixels) const {
    float unitsPerPixel = 2.0f * halfHeight / float(targetPixels.y);
    return center + (pixels - glm::vec2(targetPixels) * 0.5f) * unitsPerPixel;
}

glm::vec2 Camera::WorldToScreen(glm::vec2 world, glm::ivec2 targetPixels) const {
    float pixelsPerUnit = float(targetPixels.y) / (2.0f * halfHeight);
    return (world - center) * pixelsPerUnit + glm::vec2(targetPixels) * 0.5f;
}

}  // namespace engine
