#pragma once
// Plane geometry for colliders: convex and concave polygons in world space.

#include <glm/glm.hpp>

#include <vector>

namespace engine {

using Polygon2 = std::vector<glm::vec2>;

// Crossing rule; works for concave outlines. Points on an edge count as inside.
bool PolygonContains(const Polygon2& polygon, glm::vec2 point);
// Separating axes; both polygons convex.
bool ConvexPolygonsOverlap(const Polygon2& a, const Polygon2& b);
bool ConvexPolygonCircleOverlap(const Polygon2& polygon, glm::vec2 centre, float radius);
// Signed area: positive when counter-clockwise.
float SignedArea(const Polygon2& polygon);
bool IsConvex(const Polygon2& polygon);
// Splits a simple polygon (convex or concave, either winding) into counter-clockwise triangles by
// ear clipping. Degenerate input gives no triangles.
std::vector<Polygon2> Triangulate(const Polygon2& polygon);
// Splits a simple polygon into counter-clockwise convex pieces of at most `maxVertices` corners
// (at least 3): the triangles above, joined across their shared edges while the joined piece stays
// convex. Far fewer pieces than triangles, so that fewer shapes are simulated and tested.
std::vector<Polygon2> ConvexParts(const Polygon2& polygon, size_t maxVertices);

}  // namespace engine
