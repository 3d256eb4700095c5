/*
 * Builds a single quad covering the target and draws it with the source picture as its texture.
 */
#include "engine/scene_render/camera_post_effect.hpp"

#include "engine/render/mesh.hpp"

#include <glm/mat4x4.hpp>

namespace engine {

void CameraPostEffect::DrawPicture(Renderer& renderer, const Texture& source, glm::ivec2 targetPixels,
                                   const Material& material) {
    glm::vec2 size(targetPixels);
    // The unit corner serves as UV too: in an 800 by 600 target, {1, 1} lands at (800, 600).
    auto corner = [&](glm::vec2 at) { return Vertex{glm::vec3(at * size, 0), at, glm::u8vec4(255), at}; };
    Mesh quad;
    quad.AddQuad({corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
    DrawSettings settings;
    settings.texture = &source;
    settings.material = material;
    renderer.Draw(quad, glm::mat4(1), settings);
}

}  // namespace engine
