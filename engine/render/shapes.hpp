#pragma once
// Lines, rounded rectangles and discs as anti-aliased meshes: a solid core inside a fringe that
// fades to clear over `feather` units (one pixel at 100 pixels a unit by default). Drawn with no
// texture. Points are in local units.

#include "engine/data/enum_table.hpp"
#include "engine/render/mesh.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <vector>

namespace engine {

template <class T>
class FieldTable;

PELLO_ENUM(LineJoin, int, Miter, Bevel, Round)

struct LineStyle {
    float width = 0.05f;  // units
    LineJoin join = LineJoin::Round;
    bool closed = false;
    glm::vec4 color{1};  // straight alpha
    float feather = 0.01f;
    float miterLimit = 4;  // longest miter, in half widths, before it is bevelled

    static void Fields(FieldTable<LineStyle>& t);
};

class Shapes final {
public:
    // A polyline with butt ends (or a loop when closed). Repeated points are ignored.
    static void Line(Mesh& mesh, std::span<const glm::vec2> points, const LineStyle& style);
    // A filled convex polygon, counter-clockwise.
    static void ConvexPolygon(Mesh& mesh, std::span<const glm::vec2> points, glm::vec4 color, float feather = 0.01f);
    // Filled; the radius is limited to half the shorter side.
    static void RoundedRect(Mesh& mesh, glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color,
                            float feather = 0.01f);
    static void Disc(Mesh& mesh, glm::vec2 center, float radius, glm::vec4 color, float feather = 0.01f);
    // The outline points of a rounded rectangle, counter-clockwise, for filling or stroking.
    static std::vector<glm::vec2> RoundedRectPoints(glm::vec2 min, glm::vec2 max, float radius, float feather = 0.01f);
};

}  // namespace engine
