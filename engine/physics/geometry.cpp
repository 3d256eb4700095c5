/*
 * Tests and splits polygons given as lists of corners, for the colliders' queries and for the
 * shapes handed to the simulation. The overlap tests look for a separating axis or for the nearest
 * point on an edge. Concave outlines pass through Triangulate, which cuts off ears, and
 * ConvexParts joins the triangles again into larger convex pieces. The splitting works on copies
 * turned counter-clockwise, and nothing is kept between calls.
 */
#include "engine/physics/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Compared with squared lengths, cross products and areas, so it is in square units: an edge
// shorter than about 0.0003 counts as a point.
constexpr float Epsilon = 1e-7f;

// Positive when b points to the left of a: Cross((1, 0), (0, 1)) = 1.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

bool OnSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float length2 = glm::dot(ab, ab);
    if (length2 < Epsilon) return glm::distance(p, a) < 1e-5f;
    // The cross product is the distance from the line times the length of ab, so scaling the limit
    // by that length keeps the tolerance at 1e-5 units for long and short edges alike.
    if (std::abs(Cross(ab, p - a)) > 1e-5f * std::sqrt(length2)) return false;
    float t = glm::dot(p - a, ab) / length2;
    return t >= -1e-6f && t <= 1 + 1e-6f;
}

void Project(const Polygon2& polygon, glm::vec2 axis, float& low, float& high) {
    low = std::numeric_limits<float>::max();
    high = std::numeric_limits<float>::lowest();
    for (auto p : polygon) {
        float d = glm::dot(p, axis);
        low = std::min(low, d);
        high = std::max(high, d);
    }
}

// Tries only the normals of a's edges, so a caller has to run it both ways round. The axes are not
// normalised, which stretches both projections by the same factor. The strict comparisons leave
// touching polygons unseparated.
bool SeparatedAlongEdges(const Polygon2& a, const Polygon2& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        glm::vec2 edge = a[(i + 1) % a.size()] - a[i];
        glm::vec2 axis(-edge.y, edge.x);
        if (glm::dot(axis, axis) < Epsilon) continue;
        float aLow, aHigh, bLow, bHigh;
        Project(a, axis, aLow, aHigh);
        Project(b, axis, bLow, bHigh);
        if (aHigh < bLow || bHigh < aLow) return true;
    }
    return false;
}

}  // namespace

// Counts the edges crossed by a line going from the point towards +x; an odd count means inside.
// From (0.5, 0.5) in the unit square only the edge at x = 1 is crossed. Points on the border are
// settled by OnSegment first, because the count could fall either way for them. An empty polygon
// gives false.
bool PolygonContains(const Polygon2& polygon, glm::vec2 point) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        glm::vec2 a = polygon[i], b = polygon[j];
        if (OnSegment(point, a, b)) return true;
        // A corner at exactly the point's height belongs to one side only, so a line through it is
        // not counted twice. Level edges fail the first test, which also keeps the divisor from
        // being zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool ConvexPolygonsOverlap(const Polygon2& a, const Polygon2& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    return !SeparatedAlongEdges(a, b) && !SeparatedAlongEdges(b, a);
}

bool ConvexPolygonCircleOverlap(const Polygon2& polygon, glm::vec2 centre, float radius) {
    if (polygon.size() < 3) return false;
    if (PolygonContains(polygon, centre)) return true;
    for (size_t i = 0; i < polygon.size(); ++i) {
        glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        glm::vec2 ab = b - a;
        float length2 = glm::dot(ab, ab);
        // Clamping makes an end of the edge the nearest point when the centre lies beyond it. For
        // the edge (0, 0) to (4, 0) and centre (6, 1), t = 24 / 16 = 1.5 becomes 1 and the nearest
        // point is (4, 0).
        float t = length2 < Epsilon ? 0 : glm::clamp(glm::dot(centre - a, ab) / length2, 0.0f, 1.0f);
        if (glm::distance(a + t * ab, centre) <= radius) return true;
    }
    return false;
}

// Half the sum of the cross products of neighbouring corners: the unit square gives (0 + 1 + 1 +
// 0) / 2 = 1.
float SignedArea(const Polygon2& polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area / 2;
}

// Takes either winding: each corner must turn the same way as the first one that turns. Straight
// corners are skipped, and an outline with nothing but straight corners is not convex.
bool IsConvex(const Polygon2& polygon) {
    if (polygon.size() < 3) return false;
    float sign = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()], c = polygon[(i + 2) % polygon.size()];
        float turn = Cross(b - a, c - b);
        if (std::abs(turn) < Epsilon) continue;
        if (sign == 0)
            sign = turn;
        else if ((turn > 0) != (sign > 0))
            return false;
    }
    return sign != 0;
}

std::vector<Polygon2> Triangulate(const Polygon2& polygon) {
    std::vector<Polygon2> triangles;
    Polygon2 ring = polygon;
    if (ring.size() < 3 || std::abs(SignedArea(ring)) < Epsilon) return triangles;
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());

    // An ear is a corner that turns left and whose triangle holds no other corner of the ring, so
    // it can be cut off without crossing the outline.
    auto isEar = [&](size_t i) {
        size_t n = ring.size();
        glm::vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
        if (Cross(b - a, c - b) <= Epsilon) return false;  // reflex or flat corner
        Polygon2 triangle{a, b, c};
        for (size_t k = 0; k < n; ++k) {
            if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
            // A corner lying exactly on one of the triangle's own would count as inside, since
            // PolygonContains includes the border, and would wrongly rule the ear out.
            if (ring[k] == a || ring[k] == b || ring[k] == c) continue;
            if (PolygonContains(triangle, ring[k])) return false;
        }
        return true;
    };

    // A simple polygon always has an ear; the guard stops on self-intersecting input.
    size_t guard = ring.size() * ring.size() + 8;
    size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        size_t n = ring.size();
        if (isEar(i % n)) {
            size_t at = i % n;
            triangles.push_back({ring[(at + n - 1) % n], ring[at], ring[(at + 1) % n]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            ++i;
        }
    }
    // The last three corners form the last triangle unless they are flat. If the guard ran out
    // first, the ring is longer and only the triangles cut so far are returned.
    if (ring.size() == 3 && SignedArea(ring) > Epsilon) triangles.push_back(ring);
    return triangles;
}

namespace {

// Corners strictly turning left, or straight: a joined piece may keep a corner on a straight edge.
bool ConvexCounterClockwise(const Polygon2& polygon) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()], c = polygon[(i + 2) % polygon.size()];
        if (Cross(b - a, c - b) < -Epsilon) return false;
    }
    return true;
}

// `a` and `b` joined across an edge that runs one way in `a` and back in `b`; empty when they
// share none.
Polygon2 JoinAcrossEdge(const Polygon2& a, const Polygon2& b) {
    // Corners are compared exactly. That works for triangles cut from one ring, which hold copies
    // of the same corners.
    for (size_t i = 0; i < a.size(); ++i) {
        glm::vec2 from = a[i], to = a[(i + 1) % a.size()];
        for (size_t k = 0; k < b.size(); ++k) {
            if (b[k] != to || b[(k + 1) % b.size()] != from) continue;
            Polygon2 joined;
            joined.reserve(a.size() + b.size() - 2);
            // Goes round `a` from `to` back to `from`, then adds the corners of `b` other than
            // those two. Two triangles give 3 + 3 - 2 = 4 corners.
            for (size_t n = 1; n <= a.size(); ++n) joined.push_back(a[(i + n) % a.size()]);
            for (size_t n = 2; n < b.size(); ++n) joined.push_back(b[(k + n) % b.size()]);
            return joined;
        }
    }
    return {};
}

}  // namespace

std::vector<Polygon2> ConvexParts(const Polygon2& polygon, size_t maxVertices) {
    maxVertices = std::max<size_t>(maxVertices, 3);
    if (polygon.size() <= maxVertices && IsConvex(polygon)) {
        Polygon2 ring = polygon;
        if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
        return {ring};
    }
    std::vector<Polygon2> parts = Triangulate(polygon);
    // The search starts over after each join, because the erase shifts the indexes and the larger
    // piece may now fit others. Each join removes one part, so the loop ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < parts.size() && !joined; ++i)
            for (size_t k = i + 1; k < parts.size() && !joined; ++k) {
                if (parts[i].size() + parts[k].size() - 2 > maxVertices) continue;
                Polygon2 both = JoinAcrossEdge(parts[i], parts[k]);
                if (both.empty() || !ConvexCounterClockwise(both)) continue;
                parts[i] = std::move(both);
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(k));
                joined = true;
            }
    }
    return parts;
}

}  // namespace engine
