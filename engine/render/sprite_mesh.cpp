/*
 * Lays a sprite out as cells, each pairing a stretch of the drawn rectangle with the pixels it
 * shows, and appends them to a mesh as quads. BuildSpriteMesh picks the layout from the style's
 * mode, and one Builder per call turns positions and pixels into vertices around the pivot.
 * Slicing and tiling first make spans along each axis on its own and then cross them. Trimmed
 * drawing cuts the part to draw by the sprite's visible strips, and a radial fill is a fan around
 * the centre. Mirroring comes last, over the vertices this call added.
 */
#include "engine/render/sprite_mesh.hpp"

#include "engine/data/field_table.hpp"
#include "engine/render/image.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A span along one axis: drawn from p0 to p1 (units), showing rectangle pixels u0 to u1.
struct Span {
    // Positions count from the bottom left corner of the drawn rectangle; Builder::Add moves them
    // to the pivot.
    float p0, p1, u0, u1;
};

// Borders scaled down together when the size cannot hold them.
std::pair<float, float> FitBorders(float low, float high, float size) {
    // Borders of 3 and 1 in a size of 2 are scaled by 0.5 to 1.5 and 0.5, which keeps their
    // proportion and leaves no centre. The second test keeps a zero sum out of the division.
    if (low + high > size && low + high > 0) {
        float scale = size / (low + high);
        return {low * scale, high * scale};
    }
    return {low, high};
}

// Cuts one axis into low border, centre and high border, in units along the size and in pixels
// along the rectangle. With 100 pixels, borders of 20, 100 pixels per unit and a size of 2, the
// borders take 0 to 0.2 and 1.8 to 2. Tiled, the 60 centre pixels repeat every 0.6: 0.2 to 0.8,
// 0.8 to 1.4, then 1.4 to 1.8 showing only 40 of them.
std::vector<Span> SlicedSpans(float size, float pixels, float lowBorder, float highBorder, float ppu, bool tiled) {
    auto [low, high] = FitBorders(lowBorder / ppu, highBorder / ppu, size);
    std::vector<Span> spans;
    // A squeezed border still shows all its pixels, since only the positions come from the fitted
    // values.
    if (low > 0) spans.push_back({0, low, 0, lowBorder});
    float centreStart = low, centreEnd = size - high;
    float centrePixels = pixels - lowBorder - highBorder;
    if (centreEnd > centreStart) {
        float tile = centrePixels / ppu;
        if (!tiled || tile <= 0) {
            spans.push_back({centreStart, centreEnd, lowBorder, pixels - highBorder});
        } else {
            // The small allowance stops rounding in the repeated sum from adding a sliver of a
            // tile at the end.
            for (float p = centreStart; p < centreEnd - 1e-6f; p += tile) {
                float end = std::min(p + tile, centreEnd);
                spans.push_back({p, end, lowBorder, lowBorder + centrePixels * (end - p) / tile});
            }
        }
    }
    if (high > 0) spans.push_back({size - high, size, pixels - highBorder, pixels});
    return spans;
}

// Holds references to the sprite and the mesh, so it must not outlive either; BuildSpriteMesh
// keeps it for one call.
class Builder {
public:
    Builder(const Sprite& sprite, const SpriteStyle& style, Mesh& mesh)
        : _sprite(sprite), _mesh(mesh), _first(mesh.vertices.size()) {
        // A negative size becomes zero, which yields no cells; mirroring is asked for by the flip
        // flags instead.
        _size = style.size.value_or(sprite.Size());
        _size = glm::max(_size, glm::vec2(0));
        _origin = -sprite.Pivot() * _size;
        _rectPixels = glm::vec2(sprite.Rect().width, sprite.Rect().height);
        _color = Image::Premultiply(style.tint);
    }

    glm::vec2 Size() const { return _size; }
    glm::vec2 RectPixels() const { return _rectPixels; }

    uint32_t Add(glm::vec2 position, glm::vec2 rectPixels) {
        Vertex v;
        v.position = glm::vec3(_origin + position, 0);
        v.uv = _sprite.UvAt(rectPixels);
        v.color = _color;
        // The place within the whole drawn rectangle, 0 to 1 each way, even when a fill or trim
        // draws only part of it. A flat rectangle gets zero rather than a division by zero.
        v.local = _size.x > 0 && _size.y > 0 ? position / _size : glm::vec2(0);
        _mesh.vertices.push_back(v);
        return uint32_t(_mesh.vertices.size() - 1);
    }
    // A rectangle whose texture follows its position linearly over the whole drawn rectangle.
    void AddCell(const Span& x, const Span& y) {
        // Empty or reversed spans add nothing, so callers may pass them on unchecked. Cells share
        // no vertices, even where they touch.
        if (x.p1 <= x.p0 || y.p1 <= y.p0) return;
        uint32_t a = Add({x.p0, y.p0}, {x.u0, y.u0});
        uint32_t b = Add({x.p1, y.p0}, {x.u1, y.u0});
        uint32_t c = Add({x.p1, y.p1}, {x.u1, y.u1});
        uint32_t d = Add({x.p0, y.p1}, {x.u0, y.u1});
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c, a, c, d});
    }
    // A point of the drawn rectangle, with the texture stretched over all of it.
    uint32_t AddStretched(glm::vec2 position) {
        glm::vec2 pixels = _size.x > 0 && _size.y > 0 ? position / _size * _rectPixels : glm::vec2(0);
        return Add(position, pixels);
    }

    void AddTriangleIndices(uint32_t a, uint32_t b, uint32_t c) { _mesh.AddTriangle(a, b, c); }

    // Mirrors about the pivot, which is the origin of the positions. Starting at _first spares
    // what the mesh held before this builder. Texture coordinates and local positions stay with
    // their vertices, so the picture turns with the shape.
    void Flip(bool x, bool y) {
        for (size_t i = _first; i < _mesh.vertices.size(); ++i) {
            if (x) _mesh.vertices[i].position.x = -_mesh.vertices[i].position.x;
            if (y) _mesh.vertices[i].position.y = -_mesh.vertices[i].position.y;
        }
    }

private:
    const Sprite& _sprite;
    Mesh& _mesh;
    size_t _first;
    glm::vec2 _size{0}, _origin{0}, _rectPixels{0};
    glm::u8vec4 _color{255};
};

// The point where a ray from the rectangle's centre at `angle` leaves it.
glm::vec2 RectEdgeAt(glm::vec2 size, float angle) {
    glm::vec2 half = size * 0.5f, direction(std::cos(angle), std::sin(angle));
    // The side reached first is the nearer of the two distances; a ray parallel to a side never
    // meets it. For a size of 4 by 2 at angle 0 the distances are 2 and infinity, giving the point
    // (4, 1).
    float tx = std::abs(direction.x) > 1e-7f ? half.x / std::abs(direction.x) : INFINITY;
    float ty = std::abs(direction.y) > 1e-7f ? half.y / std::abs(direction.y) : INFINITY;
    return half + direction * std::min(tx, ty);
}

// Fans triangles from the centre to points on the edge. Every corner passed needs its own point,
// or a triangle would cut straight across it. A square filled by half from the bottom,
// counter-clockwise, has steps at 0, 45, 135 and 180 degrees: three triangles.
void BuildRadial(Builder& builder, const SpriteStyle& style) {
    constexpr float Tau = 2 * std::numbers::pi_v<float>;
    glm::vec2 size = builder.Size(), half = size * 0.5f;
    float start = style.fillOrigin == FillOrigin::Bottom  ? -Tau / 4
                  : style.fillOrigin == FillOrigin::Right ? 0
                  : style.fillOrigin == FillOrigin::Top   ? Tau / 4
                                                          : Tau / 2;
    float sign = style.fillClockwise ? -1.0f : 1.0f;
    float sweep = Tau * std::clamp(style.fillAmount, 0.0f, 1.0f);
    // Angles, measured along the sweep from the start, of the corners it passes.
    std::vector<float> steps{0};
    float corner = std::atan2(half.y, half.x);
    for (float c : {corner, Tau / 2 - corner, Tau / 2 + corner, Tau - corner}) {
        // Two turns are added because a clockwise sweep from the bottom can bring the difference
        // below minus one turn, and fmod keeps the sign of a negative value.
        float along = std::fmod((c - start) * sign + 2 * Tau, Tau);
        if (along > 0 && along < sweep) steps.push_back(along);
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    uint32_t centre = builder.AddStretched(half);
    uint32_t previous = builder.AddStretched(RectEdgeAt(size, start));
    for (size_t i = 1; i < steps.size(); ++i) {
        uint32_t next = builder.AddStretched(RectEdgeAt(size, start + sign * steps[i]));
        // Keep counter-clockwise order; nothing is culled, but a consistent winding costs nothing.
        if (sign > 0)
            builder.AddTriangleIndices(centre, previous, next);
        else
            builder.AddTriangleIndices(centre, next, previous);
        previous = next;
    }
}

// The visible strips' cells within the part `x` by `y` of the rectangle that is drawn, each over
// the rows that the strips within `margin` pixels of it show, widened by the margin: the cells meet
// where the strips do, so no pixel is drawn twice, and each edge of the part stays where it was.
void BuildVisibleStrips(Builder& builder, const std::vector<VisibleRows>& strips, int margin, const Span& x,
                        const Span& y) {
    const glm::vec2 size = builder.Size(), pixels = builder.RectPixels();
    const int width = int(pixels.x), height = int(pixels.y), count = int(strips.size());
    // Whole pixels, and the end of one strip is the start of the next: 100 pixels in 3 strips give
    // 0, 33, 66 and 100.
    auto edge = [&](int strip) { return width * strip / count; };
    // A point of the part along one axis, at `at` pixels of the rectangle.
    auto place = [](const Span& span, float at, float size, float pixels) {
        // The ends of the part are returned exactly, free of rounding. Points between assume the
        // part maps pixels to units as the whole rectangle does, so a span with its own scale,
        // such as a sliced border, must not come here.
        return at == span.u0 ? span.p0 : at == span.u1 ? span.p1 : size * (at / pixels);
    };
    for (int i = 0; i < count; ++i) {
        const int left = edge(i), right = edge(i + 1);
        int bottom = height, top = 0;
        for (int j = 0; j < count; ++j) {
            // Strips within the margin sideways count too, as filtering at this strip's edge can
            // read their pixels. With a margin of 0 only the strip itself passes.
            if (strips[size_t(j)].IsEmpty() || edge(j + 1) <= left - margin || edge(j) >= right + margin) continue;
            bottom = std::min(bottom, strips[size_t(j)].bottom);
            top = std::max(top, strips[size_t(j)].top);
        }
        if (top <= bottom) continue;
        const float u0 = std::max(float(left), x.u0), u1 = std::min(float(right), x.u1);
        // Rows 20 to 60 with a margin of 2 become 18 to 62, held first to the rectangle and then
        // to the part being drawn.
        const float v0 = std::max(float(std::max(0, bottom - margin)), y.u0),
                    v1 = std::min(float(std::min(height, top + margin)), y.u1);
        if (u1 <= u0 || v1 <= v0) continue;
        builder.AddCell({place(x, u0, size.x, pixels.x), place(x, u1, size.x, pixels.x), u0, u1},
                        {place(y, v0, size.y, pixels.y), place(y, v1, size.y, pixels.y), v0, v1});
    }
}

}  // namespace

void BuildSpriteMesh(const Sprite& sprite, const SpriteStyle& style, Mesh& mesh, int clearMargin) {
    Builder builder(sprite, style, mesh);
    glm::vec2 size = builder.Size(), pixels = builder.RectPixels();
    const SpriteBorder& border = sprite.Border();
    float ppu = sprite.PixelsPerUnit();
    // Having at least as many pixels across as strips keeps each strip at least one pixel wide.
    const bool trims =
        clearMargin >= 0 && !sprite.VisibleStrips().empty() && int(pixels.x) >= int(sprite.VisibleStrips().size());
    switch (style.mode) {
        case SpriteDrawMode::Simple: {
            int columns = std::clamp(style.columns, 1, 256);
            if (columns == 1 && trims) {
                BuildVisibleStrips(builder, sprite.VisibleStrips(), clearMargin, {0, size.x, 0, pixels.x},
                                   {0, size.y, 0, pixels.y});
                break;
            }
            // Both neighbours compute their common edge from the same fraction, so the columns
            // meet without a gap.
            for (int i = 0; i < columns; ++i) {
                float a = float(i) / float(columns), b = float(i + 1) / float(columns);
                builder.AddCell({size.x * a, size.x * b, pixels.x * a, pixels.x * b}, {0, size.y, 0, pixels.y});
            }
            break;
        }
        case SpriteDrawMode::Sliced:
        case SpriteDrawMode::Tiled: {
            bool tiled = style.mode == SpriteDrawMode::Tiled;
            if (tiled) {
                glm::vec2 tile = (pixels - glm::vec2(border.left + border.right, border.bottom + border.top)) / ppu;
                // Counted over the whole size, borders included, and thrown before a vertex is
                // added, so the mesh is left as it was. A size of 64 by 64 with tiles of 0.5 needs
                // 128 by 128, exactly the limit, and passes; 65 by 64 needs 16640 and throws.
                glm::vec2 count = glm::ceil(glm::max(size, glm::vec2(0)) / glm::max(tile, glm::vec2(1e-6f)));
                if (count.x * count.y > float(MaxSpriteTiles))
                    throw std::invalid_argument(
                        fmt::format("a tiled sprite of {}x{} units needs {} tiles", size.x, size.y, count.x * count.y));
            }
            auto xs = SlicedSpans(size.x, pixels.x, border.left, border.right, ppu, tiled);
            auto ys = SlicedSpans(size.y, pixels.y, border.bottom, border.top, ppu, tiled);
            for (auto& y : ys)
                for (auto& x : xs) builder.AddCell(x, y);
            break;
        }
        case SpriteDrawMode::Filled: {
            float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
            if (amount <= 0) break;
            // A full turn needs no fan and goes on as the whole rectangle, which can also be
            // trimmed.
            if (style.fillMethod == FillMethod::Radial360 && amount < 1) {
                BuildRadial(builder, style);
                break;
            }
            Span x{0, size.x, 0, pixels.x}, y{0, size.y, 0, pixels.y};
            // Pixels are cut along with the size, so a fill uncovers the picture rather than
            // squeezing it. A quarter from the left of 2 units and 100 pixels is 0 to 0.5 showing
            // 0 to 25. An origin that does not suit the method counts as left or bottom.
            if (style.fillMethod == FillMethod::Horizontal) {
                if (style.fillOrigin == FillOrigin::Right)
                    x = {size.x * (1 - amount), size.x, pixels.x * (1 - amount), pixels.x};
                else
                    x = {0, size.x * amount, 0, pixels.x * amount};
            } else if (style.fillMethod == FillMethod::Vertical) {
                if (style.fillOrigin == FillOrigin::Top)
                    y = {size.y * (1 - amount), size.y, pixels.y * (1 - amount), pixels.y};
                else
                    y = {0, size.y * amount, 0, pixels.y * amount};
            }
            if (trims)
                BuildVisibleStrips(builder, sprite.VisibleStrips(), clearMargin, x, y);
            else
                builder.AddCell(x, y);
            break;
        }
    }
    // Runs after the layout, so fills and borders mirror too: a fill from the left with flipX
    // grows from the right.
    builder.Flip(style.flipX, style.flipY);
}

}  // namespace engine

namespace engine {

// The names are separate from the members; a new member of SpriteStyle has to be added here to be
// in the table.
void SpriteStyle::Fields(FieldTable<SpriteStyle>& t) {
    t.Add("mode", &SpriteStyle::mode);
    t.Add("size", &SpriteStyle::size);
    t.Add("tint", &SpriteStyle::tint).AsColor();
    t.Add("flipX", &SpriteStyle::flipX);
    t.Add("flipY", &SpriteStyle::flipY);
    t.Add("fillMethod", &SpriteStyle::fillMethod);
    t.Add("fillOrigin", &SpriteStyle::fillOrigin);
    t.Add("fillAmount", &SpriteStyle::fillAmount);
    t.Add("fillClockwise", &SpriteStyle::fillClockwise);
    t.Add("columns", &SpriteStyle::columns);
}

}  // namespace engine
