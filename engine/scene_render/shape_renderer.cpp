#include "engine/scene_render/shape_renderer.hpp"

#include "engine/scene/transform.hpp"

namespace engine {

void ShapeRenderer::SetLine(std::vector<glm::vec2> points, const LineStyle& style) {
    _kind = ShapeKind::Line;
    _mesh.Clear();
    Shapes::Line(_mesh, points, style);
}

void ShapeRenderer::SetRoundedRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color) {
    _kind = ShapeKind::RoundedRect;
    _mesh.Clear();
    Shapes::RoundedRect(_mesh, min, max, radius, color);
}

void ShapeRenderer::SetDisc(glm::vec2 center, float radius, glm::vec4 color) {
    _kind = ShapeKind::Disc;
    _mesh.Clear();
    Shapes::Disc(_mesh, center, radius, color);
}

void ShapeRenderer::Draw(DrawContext& context) {
    if (_mesh.indices.empty()) return;
    DrawSettings settings = SettingsFor(context);
    settings.material = material;
    if (context.alpha >= 1) {
        context.renderer->Draw(_mesh, GetTransform().LocalToWorld(), settings);
        return;
    }
    Mesh faded = _mesh;
    for (Vertex& v : faded.vertices) v.color = glm::u8vec4(glm::vec4(v.color) * context.alpha);
    context.renderer->Draw(faded, GetTransform().LocalToWorld(), settings);
}

}  // namespace engine
