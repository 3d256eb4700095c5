/*
 * Builds a mesh in local units when a shape is set and submits that same mesh on each draw. The
 * setters replace both kind and mesh, while OnCreated feeds the authored fields through the same
 * setters, so authored and coded shapes take one path. Setting a shape from code leaves the
 * authored fields as they were.
 */
#include "engine/scene_render/shape_renderer.hpp"

#include "engine/data/field_table.hpp"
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
    // Fading works on a copy because the mesh outlives the frame: scaled in place, a channel of
    // 200 at alpha 0.5 would be 100 in this frame and 50 in the next. Colour and alpha are scaled
    // alike.
    Mesh faded = _mesh;
    for (Vertex& v : faded.vertices) v.color = glm::u8vec4(glm::vec4(v.color) * context.alpha);
    context.renderer->Draw(faded, GetTransform().LocalToWorld(), settings);
}

void ShapeRenderer::OnCreated() {
    switch (_kind) {
        case ShapeKind::Line:
            // Line is the default kind, so a component with nothing authored comes here and keeps
            // its empty mesh, which Draw skips.
            if (!_points.empty()) SetLine(_points, _line);
            break;
        case ShapeKind::RoundedRect:
            SetRoundedRect(_min, _max, _radius, _color);
            break;
        case ShapeKind::Disc:
            SetDisc(_center, _radius, _color);
            break;
    }
}

void ShapeRenderer::Fields(FieldTable<ShapeRenderer>& t) {
    t.Inherit<Drawable>();
    t.Add("kind", &ShapeRenderer::_kind);
    t.Add("points", &ShapeRenderer::_points);
    t.Add("line", &ShapeRenderer::_line);
    t.Add("min", &ShapeRenderer::_min);
    t.Add("max", &ShapeRenderer::_max);
    t.Add("center", &ShapeRenderer::_center);
    t.Add("radius", &ShapeRenderer::_radius);
    t.Add("color", &ShapeRenderer::_color).AsColor();
    t.Add("material", &ShapeRenderer::material);
}

}  // namespace engine
