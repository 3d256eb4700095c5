#pragma once
// Lines, rounded rectangles and discs on an object, in its local units. The mesh is rebuilt only
// when the shape changes.

#include "engine/render/shapes.hpp"
#include "engine/scene_render/draw_context.hpp"

#include <vector>

namespace engine {

enum class ShapeKind { Line, RoundedRect, Disc };

class ShapeRenderer final : public Drawable {
public:
    ShapeKind Kind() const noexcept { return _kind; }

    // A polyline (or a loop when the style says closed).
    void SetLine(std::vector<glm::vec2> points, const LineStyle& style);
    void SetRoundedRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color);
    void SetDisc(glm::vec2 center, float radius, glm::vec4 color);

    Material material;

    void Draw(DrawContext& context) override;

private:
    ShapeKind _kind = ShapeKind::Line;
    Mesh _mesh;
};

}  // namespace engine
