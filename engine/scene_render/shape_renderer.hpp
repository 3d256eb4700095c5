#pragma once
// Lines, rounded rectangles and discs on an object, in its local units. The mesh is rebuilt only
// when the shape changes.

#include "engine/data/enum_table.hpp"
#include "engine/render/shapes.hpp"
#include "engine/scene_render/draw_context.hpp"

#include <vector>

namespace engine {

template <class T>
class FieldTable;

PELLO_ENUM(ShapeKind, int, Line, RoundedRect, Disc)

class ShapeRenderer final : public Drawable {
public:
    // Authored: `kind` with `points` and `line` for a line, `min`, `max`, `radius` and `color` for
    // a rounded rectangle, `center`, `radius` and `color` for a disc; and `material`.
    static void Fields(FieldTable<ShapeRenderer>& t);

    ShapeKind Kind() const noexcept { return _kind; }

    // A polyline (or a loop when the style says closed).
    void SetLine(std::vector<glm::vec2> points, const LineStyle& style);
    void SetRoundedRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color);
    void SetDisc(glm::vec2 center, float radius, glm::vec4 color);

    Material material;

    // The triangles drawn, in the object's local units.
    const Mesh& Geometry() const noexcept { return _mesh; }

    void Draw(DrawContext& context) override;

protected:
    void OnCreated() override;

private:
    // What a scene authored; the setters build from their arguments.
    std::vector<glm::vec2> _points;
    LineStyle _line;
    glm::vec2 _min{0}, _max{0}, _center{0};
    float _radius = 0;
    glm::vec4 _color{1};
    ShapeKind _kind = ShapeKind::Line;
    Mesh _mesh;
};

}  // namespace engine
