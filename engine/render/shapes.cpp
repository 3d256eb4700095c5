/*
 * Appends strokes and filled convex shapes to a mesh as coloured triangles with a fading fringe.
 * Line turns its points into cross-sections of four vertices and ties each to the one before with
 * quads. ConvexPolygon fans out from a centre and puts a fringe ring round it; RoundedRect and
 * Disc only work out outline points and hand them to it. Each shape passes the index of its first
 * own vertex to SetLocalFromBounds, so earlier vertices of the mesh stay apart from it.
 */
#include "engine/render/shapes.hpp"

#include "engine/data/field_table.hpp"
#include "engine/render/image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr glm::vec2 WhiteUv{0.5f, 0.5f};

// The direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
glm::vec2 LeftNormal(glm::vec2 direction) { return {-direction.y, direction.x}; }

// Segments for an arc of `angle` radians at `radius`, fine enough that the chord errs by under a
// quarter of the feather.
int ArcSegments(float angle, float radius, float feather) {
    // The floor keeps a feather of 0 from asking for endlessly fine arcs.
    float error = std::max(feather * 0.25f, 1e-4f);
    if (radius <= error) return 1;
    // A chord over this angle strays from its arc by `error` at the middle. A quarter turn at
    // radius 0.1 and feather 0.01 allows 0.0025, so a step of about 0.448 radians and 4 segments.
    float step = 2 * std::acos(std::max(0.0f, 1 - error / radius));
    // At least 1, even for no angle, as callers divide by the result.
    return std::clamp(int(std::ceil(std::abs(angle) / std::max(step, 1e-3f))), 1, 256);
}

uint32_t Push(Mesh& mesh, glm::vec2 position, glm::u8vec4 color) {
    mesh.vertices.push_back({glm::vec3(position, 0), WhiteUv, color, glm::vec2(0)});
    return uint32_t(mesh.vertices.size() - 1);
}

// A cross-section of a stroke: the two edge points and the outward directions of their fringes.
struct Section {
    // The outward directions have unit length: half the feather along them gives the clear edge,
    // and the inset against them the solid one.
    glm::vec2 left, right, leftOut, rightOut;
};

}  // namespace

void Shapes::Line(Mesh& mesh, std::span<const glm::vec2> input, const LineStyle& style) {
    std::vector<glm::vec2> points;
    // Points closer than this are dropped because a segment of no length has no direction to
    // normalize.
    for (glm::vec2 p : input)
        if (points.empty() || glm::length(p - points.back()) > 1e-6f) points.push_back(p);
    bool closed = style.closed && points.size() > 2;
    // Segment indices wrap round to the first point by themselves, so a last point repeating it
    // would only add an empty segment.
    if (closed && glm::length(points.front() - points.back()) <= 1e-6f) points.pop_back();
    // Written as a negation so that a NaN width is refused too.
    if (points.size() < 2 || !(style.width > 0)) return;

    size_t first = mesh.vertices.size();
    float feather = std::max(style.feather, 0.0f);
    float half = style.width * 0.5f;
    // A line thinner than the fringe fades instead of narrowing further.
    float coverage = feather > 0 ? std::min(1.0f, style.width / feather) : 1.0f;
    // At feather 0.01, a width of 0.005 has coverage 0.5: the alpha is halved before it is
    // multiplied into the colour.
    glm::u8vec4 solid = Image::Premultiply(style.color * glm::vec4(1, 1, 1, coverage));
    size_t count = points.size();
    size_t segments = closed ? count : count - 1;
    auto direction = [&](size_t i) { return glm::normalize(points[(i + 1) % count] - points[i]); };
    auto length = [&](size_t i) { return glm::length(points[(i + 1) % count] - points[i]); };

    std::vector<Section> sections;
    auto straight = [&](glm::vec2 p, glm::vec2 n) { sections.push_back({p + n * half, p - n * half, n, -n}); };
    // Adds the cross-sections of one bend: they share a single inner point, while the outer side
    // gets one point for a miter, two for a bevel, or a row of them along an arc.
    auto join = [&](size_t i) {
        // For point 0 of a loop this is the last segment, so the seam is joined like other bends.
        size_t before = (i + segments - 1) % segments;
        glm::vec2 d0 = direction(before), d1 = direction(i % count);
        glm::vec2 n0 = LeftNormal(d0), n1 = LeftNormal(d1), p = points[i % count];
        float turn = d0.x * d1.y - d0.y * d1.x;
        // The cross product is near 0 for a full turn back as well; the dot product keeps that
        // case out of the straight one.
        if (std::abs(turn) < 1e-5f && glm::dot(d0, d1) > 0) return straight(p, n0);
        glm::vec2 miter = glm::normalize(n0 + n1);
        if (!std::isfinite(miter.x)) miter = d0;  // a full turn back
        // One over the cosine of half the turn: about 1.414 for a right angle. The floor bounds it
        // where the line turns back on itself.
        float miterScale = 1 / std::max(glm::dot(miter, n0), 1e-3f);
        // The inside of the turn meets at the miter point, short of passing the neighbouring points.
        float inner = std::min(half * miterScale, std::max(half, std::min(length(before), length(i % count))));
        float side = turn > 0 ? -1.0f : 1.0f;  // the outer side: right for a left turn
        glm::vec2 innerPoint = p - side * miter * inner;
        glm::vec2 innerOut = -side * miter;
        std::vector<glm::vec2> outer;  // unit directions of the outer edge points
        glm::vec2 from = side * n0, to = side * n1;
        if (style.join == LineJoin::Round) {
            // Rounding can take the dot product of two unit vectors just past 1, where acos gives
            // NaN.
            float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
            int steps = ArcSegments(angle, half, feather);
            float a0 = std::atan2(from.y, from.x), signedAngle = (from.x * to.y - from.y * to.x) >= 0 ? angle : -angle;
            // Both ends are included, so the arc meets the edges of the two segments.
            for (int s = 0; s <= steps; ++s) {
                float a = a0 + signedAngle * float(s) / float(steps);
                outer.push_back({std::cos(a), std::sin(a)});
            }
        } else if (style.join == LineJoin::Miter && miterScale <= style.miterLimit) {
            // At the default limit of 4, turns up to about 151 degrees keep their point; sharper
            // ones get the two bevel points below.
            outer.push_back(side * miter * miterScale);
        } else {
            outer = {from, to};
        }
        for (glm::vec2 o : outer) {
            glm::vec2 edge = p + o * half, out = glm::normalize(o);
            // The outer point goes left on a right turn and right on a left one. Were the sides
            // mixed, the quads between sections would cross over.
            if (side > 0)
                sections.push_back({edge, innerPoint, out, innerOut});
            else
                sections.push_back({innerPoint, edge, innerOut, out});
        }
    };

    if (closed) {
        for (size_t i = 0; i < count; ++i) join(i);
        // The first section comes again at the end, so that the last quads close the loop.
        sections.push_back(sections.front());
    } else {
        glm::vec2 d = direction(0);
        // A cap section one fringe beyond the end fades the butt end.
        sections.push_back({points[0] - d * feather + LeftNormal(d) * half,
                            points[0] - d * feather - LeftNormal(d) * half, LeftNormal(d), -LeftNormal(d)});
        straight(points[0], LeftNormal(d));
        for (size_t i = 1; i + 1 < count; ++i) join(i);
        glm::vec2 e = direction(count - 2);
        straight(points[count - 1], LeftNormal(e));
        sections.push_back({points[count - 1] + e * feather + LeftNormal(e) * half,
                            points[count - 1] + e * feather - LeftNormal(e) * half, LeftNormal(e), -LeftNormal(e)});
    }

    glm::u8vec4 clear(0);
    // Held to half the width, so the two solid edges of a thin line meet in the middle rather than
    // cross.
    float inset = std::min(feather * 0.5f, half);
    for (size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        bool cap = !closed && (s == 0 || s + 1 == sections.size());
        glm::u8vec4 core = cap ? clear : solid;
        auto base = uint32_t(mesh.vertices.size());
        // Across the stroke the four vertices run clear, solid, solid, clear, with the true edge
        // midway through each fringe.
        Push(mesh, section.left + section.leftOut * (feather * 0.5f), clear);
        Push(mesh, section.left - section.leftOut * inset, core);
        Push(mesh, section.right - section.rightOut * inset, core);
        Push(mesh, section.right + section.rightOut * (feather * 0.5f), clear);
        if (s == 0) continue;
        uint32_t prev = base - 4;
        // Three quads between neighbouring sections: left fringe, core, right fringe. This relies
        // on each section having pushed exactly four vertices, in the same order.
        for (uint32_t k = 0; k < 3; ++k) {
            mesh.AddTriangle(prev + k, base + k, base + k + 1);
            mesh.AddTriangle(prev + k, base + k + 1, prev + k + 1);
        }
    }
    mesh.SetLocalFromBounds(first);
}

void Shapes::ConvexPolygon(Mesh& mesh, std::span<const glm::vec2> input, glm::vec4 color, float feather) {
    std::vector<glm::vec2> points;
    for (glm::vec2 p : input)
        if (points.empty() || glm::length(p - points.back()) > 1e-6f) points.push_back(p);
    while (points.size() > 1 && glm::length(points.front() - points.back()) <= 1e-6f) points.pop_back();
    if (points.size() < 3) return;
    size_t first = mesh.vertices.size();
    size_t count = points.size();
    feather = std::max(feather, 0.0f);
    glm::u8vec4 solid = Image::Premultiply(color), clear(0);
    glm::vec2 centre(0);
    for (glm::vec2 p : points) centre += p;
    centre /= float(count);
    // Pushed before `base` is taken, so the ring of inner and outer vertices starts right after
    // it.
    uint32_t middle = Push(mesh, centre, solid);
    auto base = uint32_t(mesh.vertices.size());
    for (size_t i = 0; i < count; ++i) {
        glm::vec2 before = points[(i + count - 1) % count], p = points[i], after = points[(i + 1) % count];
        glm::vec2 e0 = glm::normalize(p - before), e1 = glm::normalize(after - p);
        glm::vec2 n0(e0.y, -e0.x), n1(e1.y, -e1.x);  // outward for counter-clockwise points
        glm::vec2 out = glm::normalize(n0 + n1);
        if (!std::isfinite(out.x)) out = n0;
        // Lengthens the corner offset so that the fringe keeps its width along both edges: 1.414
        // at a square corner, and 4 at most at sharp ones.
        float scale = 1 / std::max(glm::dot(out, n0), 0.25f);
        // The inner edge may not cross the centre of a tiny shape.
        float inset = std::min(feather * 0.5f * scale, glm::length(p - centre));
        // Two vertices a point, inner then outer; the index sums below count on this order.
        Push(mesh, p - out * inset, solid);
        Push(mesh, p + out * (feather * 0.5f * scale), clear);
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t j = (i + 1) % uint32_t(count);
        uint32_t innerI = base + 2 * i, outerI = innerI + 1, innerJ = base + 2 * j, outerJ = innerJ + 1;
        // Each edge takes one slice of the fan and two triangles of fringe; the last edge wraps to
        // point 0.
        mesh.AddTriangle(middle, innerI, innerJ);
        mesh.AddTriangle(innerI, outerI, outerJ);
        mesh.AddTriangle(innerI, outerJ, innerJ);
    }
    mesh.SetLocalFromBounds(first);
}

std::vector<glm::vec2> Shapes::RoundedRectPoints(glm::vec2 min, glm::vec2 max, float radius, float feather) {
    // Sorted by axis, so opposite corners may be given in either order.
    glm::vec2 low = glm::min(min, max), high = glm::max(min, max);
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(high.x - low.x, high.y - low.y));
    std::vector<glm::vec2> points;
    if (radius <= 0) return {low, {high.x, low.y}, high, {low.x, high.y}};
    int steps = ArcSegments(Pi / 2, radius, feather);
    // Counter-clockwise from the bottom right, matching the angles below: corner 0 sweeps from -90
    // to 0 degrees, corner 1 from 0 to 90.
    glm::vec2 centres[] = {{high.x - radius, low.y + radius},
                           {high.x - radius, high.y - radius},
                           {low.x + radius, high.y - radius},
                           {low.x + radius, low.y + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= steps; ++s) {
            float a = -Pi / 2 + Pi / 2 * float(corner) + Pi / 2 * float(s) / float(steps);
            points.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    // When the radius is half a side, neighbouring arcs end and start on the same point;
    // ConvexPolygon and Line drop such repeats.
    return points;
}

void Shapes::RoundedRect(Mesh& mesh, glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color, float feather) {
    auto points = RoundedRectPoints(min, max, radius, feather);
    ConvexPolygon(mesh, points, color, feather);
}

void Shapes::Disc(Mesh& mesh, glm::vec2 center, float radius, glm::vec4 color, float feather) {
    if (!(radius > 0)) return;
    int steps = std::max(8, ArcSegments(2 * Pi, radius, feather));
    std::vector<glm::vec2> points;
    // Stops short of the full turn, which would repeat the first point.
    for (int s = 0; s < steps; ++s) {
        float a = 2 * Pi * float(s) / float(steps);
        points.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    ConvexPolygon(mesh, points, color, feather);
}

}  // namespace engine

namespace engine {

// A field added to the struct is not in the table until it is listed here as well.
void LineStyle::Fields(FieldTable<LineStyle>& t) {
    t.Add("width", &LineStyle::width);
    t.Add("join", &LineStyle::join);
    t.Add("closed", &LineStyle::closed);
    t.Add("color", &LineStyle::color).AsColor();
    t.Add("feather", &LineStyle::feather);
    t.Add("miterLimit", &LineStyle::miterLimit);
}

}  // namespace engine
