#pragma once
// A sprite: a region of a texture with a pivot, slice borders and a size in world units.

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <vector>

namespace engine {

// Closed polygons; outer edges run counter-clockwise and holes clockwise.
using Outline = std::vector<std::vector<glm::vec2>>;

// The rows of one of the equal strips a sprite's rectangle is cut into across that hold a pixel
// that is not wholly clear, in the rectangle's pixels from the bottom: from `bottom` up to but not
// including `top`, nothing when they are equal.
struct VisibleRows {
    int bottom = 0;
    int top = 0;
    bool IsEmpty() const noexcept { return top <= bottom; }
    friend bool operator==(const VisibleRows&, const VisibleRows&) = default;
};

struct SpriteBorder {
    float left = 0;  // pixels of the sprite's rectangle kept unstretched on each side
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool IsEmpty() const noexcept { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

class Sprite final : public Object {
public:
    // `rect` in texture pixels from the bottom left; `pivot` 0..1 of the rectangle. Throws when the
    // rectangle leaves the texture or the borders overlap.
    Sprite(Ref<Texture> texture, PixelRect rect, glm::vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = engine::PixelsPerUnit, SpriteBorder border = {});
    // The whole texture.
    static Ref<Sprite> Whole(Ref<Texture> texture, glm::vec2 pivot = {0.5f, 0.5f},
                             float pixelsPerUnit = engine::PixelsPerUnit);

    const Ref<Texture>& SourceTexture() const noexcept { return _texture; }
    PixelRect Rect() const noexcept { return _rect; }
    glm::vec2 Pivot() const noexcept { return _pivot; }
    float PixelsPerUnit() const noexcept { return _pixelsPerUnit; }
    const SpriteBorder& Border() const noexcept { return _border; }
    // Whether the UI draws the picture mirrored while the text reads from the right: a picture with
    // a reading side, such as a button whose light stripe falls from the top left.
    bool MirrorsRightToLeft() const noexcept { return _mirrorsRightToLeft; }
    void SetMirrorsRightToLeft(bool mirrors) noexcept { _mirrorsRightToLeft = mirrors; }
    // World units at scale 1.
    glm::vec2 Size() const noexcept { return glm::vec2(_rect.width, _rect.height) / _pixelsPerUnit; }
    // Texture coordinates of a point given in the rectangle's pixels.
    glm::vec2 UvAt(glm::vec2 rectPixels) const noexcept;

    // The shape of the opaque pixels (alpha at or above half), in units around the pivot, simplified
    // to within a pixel. Traced from the texture's CPU pixels on first use.
    const Outline& Shape() const;
    // Whether a point (units around the pivot) is inside the shape.
    bool ShapeContains(glm::vec2 point) const;

    // Where the rectangle holds any pixel that is not wholly clear, strip by strip from the left
    // (FindVisibleRows): a simple sprite is drawn over those rows alone, with a margin for the
    // texture's filtering, rather than over clear pixels that change nothing. Empty when unknown
    // or when nearly all the rectangle shows.
    const std::vector<VisibleRows>& VisibleStrips() const noexcept { return _visible; }
    void SetVisibleStrips(std::vector<VisibleRows> strips);

private:
    Ref<Texture> _texture;
    PixelRect _rect;
    glm::vec2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
    bool _mirrorsRightToLeft = false;
    mutable std::optional<Outline> _shape;
    std::vector<VisibleRows> _visible;
};

// Cuts `rect` of `image` into equal strips across (one for each 24 pixels, at most 12) and finds the
// rows of each that hold a pixel of any alpha; nothing when the strips' rows would leave out less
// than a tenth of the rectangle.
std::vector<VisibleRows> FindVisibleRows(const Image& image, const PixelRect& rect);

// Traces the outline of the pixels of `image` within `rect` whose alpha is at least `threshold`, in
// the rectangle's pixels, simplified so no point strays more than `tolerance` pixels.
Outline TraceOutline(const Image& image, const PixelRect& rect, uint8_t threshold, float tolerance);
// Even-odd test over all polygons.
bool OutlineContains(const Outline& outline, glm::vec2 point) noexcept;

}  // namespace engine
