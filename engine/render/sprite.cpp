/*
 * Ties a rectangle of a texture to a pivot and a scale, and works out where its pixels show.
 * TraceOutline follows the borders between solid and clear pixels into simplified polygons,
 * measured in pixels from the rectangle's corner. Shape runs it on first use, moves the result
 * into units round the pivot and keeps it for ShapeContains. FindVisibleRows works apart from
 * this: it finds the rows in use per upright strip, in the form SetVisibleStrips takes.
 */
#include "engine/render/sprite.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

Sprite::Sprite(Ref<Texture> texture, PixelRect rect, glm::vec2 pivot, float pixelsPerUnit, SpriteBorder border)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit), _border(border) {
    // Tests the member, as the parameter has already been moved from.
    if (!_texture) throw std::invalid_argument("a sprite needs a texture");
    PixelRect bounds{0, 0, _texture->Width(), _texture->Height()};
    // The part inside the texture equals the rectangle only when none of it sticks out.
    if (rect.IsEmpty() || rect.Intersect(bounds) != rect)
        throw std::invalid_argument(fmt::format("sprite rectangle {},{} {}x{} leaves its {}x{} texture", rect.x, rect.y,
                                                rect.width, rect.height, bounds.width, bounds.height));
    // Shape divides by this; the negated test also refuses NaN.
    if (!(pixelsPerUnit > 0)) throw std::invalid_argument("pixels per unit must be positive");
    // Borders may meet but not cross: 10 and 10 fit a rectangle 20 pixels wide, 10 and 11 do not.
    if (border.left < 0 || border.right < 0 || border.bottom < 0 || border.top < 0 ||
        border.left + border.right > float(rect.width) || border.bottom + border.top > float(rect.height))
        throw std::invalid_argument("sprite borders are negative or overlap");
}

Ref<Sprite> Sprite::Whole(Ref<Texture> texture, glm::vec2 pivot, float pixelsPerUnit) {
    // Read before the texture is moved away in the next statement.
    PixelRect rect{0, 0, texture->Width(), texture->Height()};
    return New<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

glm::vec2 Sprite::UvAt(glm::vec2 rectPixels) const noexcept {
    // Pixels count from the rectangle's corner, but the result spans the whole texture: 32 pixels
    // into a rectangle at x 64 of a 256 wide texture is 96 / 256 = 0.375.
    return (glm::vec2(_rect.x, _rect.y) + rectPixels) / glm::vec2(_texture->Size());
}

const Outline& Sprite::Shape() const {
    if (!_shape) {
        // Traced once from a copy: the texture keeps no CPU pixels for it.
        Outline traced = TraceOutline(_texture->CopyPixels(), _rect, 128, 1.0f);
        // With a pivot of 0.5, 0.5 and 100 pixels a unit, the far corner of a 200x100 rectangle
        // lands at 1, 0.5.
        glm::vec2 pivotPixels = _pivot * glm::vec2(_rect.width, _rect.height);
        for (auto& polygon : traced)
            for (auto& point : polygon) point = (point - pivotPixels) / _pixelsPerUnit;
        _shape = std::move(traced);
    }
    return *_shape;
}

// The point is in units from the pivot, as the shape is. The first call pays for the tracing.
bool Sprite::ShapeContains(glm::vec2 point) const { return OutlineContains(Shape(), point); }

void Sprite::SetVisibleStrips(std::vector<VisibleRows> strips) {
    if (strips.size() > size_t(_rect.width))
        throw std::invalid_argument(
            fmt::format("{} visible strips in a sprite {} pixels wide", strips.size(), _rect.width));
    for (const auto& rows : strips)
        if (rows.bottom < 0 || rows.top > _rect.height)
            throw std::invalid_argument(fmt::format("visible rows {} to {} leave a sprite {} pixels high", rows.bottom,
                                                    rows.top, _rect.height));
    // Stored once the checks have passed, so a throw leaves the earlier strips in place. An empty
    // list is accepted and clears them.
    _visible = std::move(strips);
}

std::vector<VisibleRows> FindVisibleRows(const Image& image, const PixelRect& rect) {
    constexpr int StripPixels = 24, MostStrips = 12;
    if (rect.IsEmpty() || rect.x < 0 || rect.y < 0 || rect.x + rect.width > image.Width() ||
        rect.y + rect.height > image.Height())
        return {};
    // A 100 pixel wide rectangle gets 4 strips; below 48 there is one, and from 288 on there are
    // 12.
    const int count = std::clamp(rect.width / StripPixels, 1, MostStrips);
    std::vector<VisibleRows> strips(static_cast<size_t>(count));
    int64_t shown = 0;
    for (int strip = 0; strip < count; ++strip) {
        // Multiplied before dividing, so strips share the remainder and leave no gap: 77 pixels in
        // 3 strips split at 25 and 51.
        const int left = rect.width * strip / count, right = rect.width * (strip + 1) / count;
        auto clearRow = [&](int y) {
            for (int x = left; x < right; ++x)
                if (image.At(rect.x + x, rect.y + y).a != 0) return false;
            return true;
        };
        // In a strip with nothing to show, bottom climbs all the way to top, which leaves a range
        // of no rows.
        int bottom = 0, top = rect.height;
        while (bottom < top && clearRow(bottom)) ++bottom;
        while (top > bottom && clearRow(top - 1)) --top;
        strips[size_t(strip)] = {bottom, top};
        shown += int64_t(right - left) * (top - bottom);
    }
    // Strips that still hold more than nine tenths of the rectangle are not handed out. Of 100x100
    // pixels, 9000 shown keeps them and 9001 returns none.
    if (shown * 10 > int64_t(rect.width) * rect.height * 9) return {};
    return strips;
}

namespace {

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    // This is the squared length, which is what turns the dot product below into a fraction along
    // the segment. A segment of no length measures to its point a.
    float length = glm::dot(ab, ab);
    float t = length > 0 ? glm::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Ramer-Douglas-Peucker: marks the point farthest from the chord between first and last, then does
// the same on either side of it, until what lies between is within the tolerance. The caller marks
// both ends itself.
void Simplify(const std::vector<glm::vec2>& points, size_t first, size_t last, float tolerance,
              std::vector<bool>& keep) {
    if (last <= first + 1) return;
    float farthest = -1;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        float d = DistanceToSegment(points[i], points[first], points[last]);
        if (d > farthest) farthest = d, index = i;
    }
    if (farthest <= tolerance) return;
    keep[index] = true;
    Simplify(points, first, index, tolerance, keep);
    Simplify(points, index, last, tolerance, keep);
}

std::vector<glm::vec2> SimplifyClosed(const std::vector<glm::vec2>& loop, float tolerance) {
    // Split the loop at the point farthest from its first, and simplify both halves.
    size_t far = 0;
    float best = -1;
    for (size_t i = 1; i < loop.size(); ++i) {
        float d = glm::length(loop[i] - loop[0]);
        if (d > best) best = d, far = i;
    }
    std::vector<glm::vec2> points(loop);
    // The first point again at the end gives the second half a chord to run back to; the copying
    // loop below leaves it out.
    points.push_back(loop[0]);
    std::vector<bool> keep(points.size(), false);
    keep[0] = keep[far] = keep[points.size() - 1] = true;
    Simplify(points, 0, far, tolerance, keep);
    Simplify(points, far, points.size() - 1, tolerance, keep);
    std::vector<glm::vec2> result;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (keep[i]) result.push_back(points[i]);
    return result;
}

}  // namespace

// Outer borders and the borders of holes come out as separate polygons, running in opposite
// directions.
Outline TraceOutline(const Image& image, const PixelRect& rect, uint8_t threshold, float tolerance) {
    int width = rect.width, height = rect.height;
    auto solid = [&](int x, int y) {
        // Beyond the rectangle counts as clear, so a shape touching its side still gets a closed
        // border, and neighbouring pictures in the texture are not read.
        return x >= 0 && y >= 0 && x < width && y < height && image.At(rect.x + x, rect.y + y).a >= threshold;
    };
    // Pixel edges between solid and clear, directed so the solid side is on the left.
    struct Edge {
        glm::ivec2 from, to;
        bool used = false;
    };
    std::vector<Edge> edges;
    std::unordered_multimap<int64_t, size_t> starting;
    // Corners have one more column than pixels. With a factor of just the width, the last corner
    // of a row would share its key with the first of the next.
    auto key = [&](glm::ivec2 p) { return int64_t(p.y) * (width + 1) + p.x; };
    auto add = [&](glm::ivec2 from, glm::ivec2 to) {
        starting.emplace(key(from), edges.size());
        edges.push_back({from, to});
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!solid(x, y)) continue;
            // Only the solid pixel adds an edge, so each border piece appears once. A lone pixel
            // gives four edges, head to tail.
            if (!solid(x, y - 1)) add({x, y}, {x + 1, y});
            if (!solid(x + 1, y)) add({x + 1, y}, {x + 1, y + 1});
            if (!solid(x, y + 1)) add({x + 1, y + 1}, {x, y + 1});
            if (!solid(x - 1, y)) add({x, y + 1}, {x, y});
        }

    Outline outline;
    // Each edge not yet walked starts a new loop, which is how separate shapes and holes are all
    // found.
    for (size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) continue;
        std::vector<glm::vec2> loop;
        size_t current = start;
        while (true) {
            Edge& edge = edges[current];
            edge.used = true;
            glm::ivec2 direction = edge.to - edge.from;
            if (loop.size() < 2 || glm::ivec2(loop.back()) - glm::ivec2(loop[loop.size() - 2]) != direction)
                loop.push_back(glm::vec2(edge.from));
            else
                loop.back() = glm::vec2(edge.from);
            // Where two solid pixels touch only at a corner, turn left to stay with the same pixel.
            size_t next = edges.size();
            // Below the least possible turn, so the first candidate is taken whichever way it
            // goes.
            int bestTurn = -2;
            auto [first, last] = starting.equal_range(key(edge.to));
            for (auto it = first; it != last; ++it) {
                const Edge& candidate = edges[it->second];
                // The starting edge stays eligible though used, as reaching it again is what
                // closes the loop.
                if (candidate.used && it->second != start) continue;
                glm::ivec2 d = candidate.to - candidate.from;
                int cross = direction.x * d.y - direction.y * d.x;  // 1 left, 0 straight, -1 right
                if (cross > bestTurn) bestTurn = cross, next = it->second;
            }
            if (next == start || next == edges.size()) break;
            current = next;
        }
        // Collapse straight runs left at the start and end of the loop.
        std::vector<glm::vec2> corners;
        for (size_t i = 0; i < loop.size(); ++i) {
            glm::vec2 before = loop[(i + loop.size() - 1) % loop.size()], after = loop[(i + 1) % loop.size()];
            glm::vec2 a = loop[i] - before, b = after - loop[i];
            // A cross product of 0 means the point lies in line with its neighbours and adds no
            // corner.
            if (a.x * b.y - a.y * b.x != 0) corners.push_back(loop[i]);
        }
        if (corners.size() < 3) continue;
        auto simplified = SimplifyClosed(corners, tolerance);
        // A shape no bigger than the tolerance keeps its corners rather than vanish.
        outline.push_back(simplified.size() >= 3 ? std::move(simplified) : std::move(corners));
    }
    return outline;
}

// Even-odd rule: each border crossed to the right of the point flips the answer, so a point in a
// hole, having crossed two, is outside.
bool OutlineContains(const Outline& outline, glm::vec2 point) noexcept {
    bool inside = false;
    for (auto& polygon : outline)
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
            glm::vec2 a = polygon[i], b = polygon[j];
            // The first test gives a corner shared by two edges to just one side, so it is not
            // counted twice. It also rules out level edges, whose height of 0 would be the
            // divisor.
            if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    return inside;
}

}  // namespace engine
