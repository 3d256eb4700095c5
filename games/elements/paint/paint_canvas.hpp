#pragma once
// The paint layer of a colouring page: white paper the child paints with a brush, a marker, a
// bucket and an eraser. The page's line art is drawn above it by its owner, so lines always stay
// on top; Export puts the two together.
//
// The layer's pixels live in its texture's CPU copy (no second picture of the page is kept), and
// each change marks only the rectangle it touched, so an upload sends that rectangle alone.
//
// Brush, marker and eraser stamp their tip along a stroke every quarter of the tip's radius. Within
// one stroke a pixel takes the most coverage any stamp gave it, never the sum, so a slow finger
// leaves the same line as a quick one; a second stroke over the first layers on it. The brush is a
// round opaque tip with a soft rim, the marker a square translucent one, the eraser a round tip
// that paints white. The bucket fills one area of the page's region map with opaque colour, and
// nothing on a line or outside every area. Points are in page pixels, rows from the bottom.

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "games/elements/paint/region_map.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace games::paint {

enum class PaintTool { Brush, Marker, Bucket, Eraser };

struct PaintStyle {
    PaintTool Tool = PaintTool::Brush;
    glm::u8vec4 Colour{0, 0, 0, 255};  // opaque; alpha is ignored
    float Size = 24;                   // the tip's width in page pixels
};

inline constexpr glm::u8vec4 PaperWhite{255, 255, 255, 255};

class PaintCanvas final {
public:
    // The marker's coverage at the middle of its tip, in bytes; the brush's and the eraser's is full.
    static constexpr uint8_t MarkerCoverage = 140;
    // Tips narrower than this are widened to it, so a stroke always leaves a line.
    static constexpr float SmallestSize = 2;

    // White paper of `size`; `regions`, when given, must be as large. Needs a drawing context.
    // Throws std::invalid_argument for an empty size or a map of another size.
    explicit PaintCanvas(glm::ivec2 size, RegionMap regions = {});
    // A page painted before: `paint` (a saved page's pixels) becomes the layer itself, with no white
    // paper made and no copy of it. Throws as above, and for paint of another size than the map.
    static std::unique_ptr<PaintCanvas> FromPaint(engine::Image paint, RegionMap regions = {});

    glm::ivec2 Size() const noexcept { return _size; }
    const engine::Ref<engine::Texture>& Texture() const noexcept { return _texture; }
    const engine::Image& Pixels() const { return _texture->Pixels(); }
    const RegionMap& Regions() const noexcept { return _regions; }

    // The bucket: fills the area under `at` with `colour`. Returns the rectangle it changed, empty
    // when `at` is on a line, outside the page or the page has no regions.
    engine::PixelRect Fill(glm::vec2 at, glm::u8vec4 colour);

    // A stroke of brush, marker or eraser from `at`, which is stamped at once. A bucket style is
    // std::invalid_argument. A stroke begun while another runs ends that one first.
    void BeginStroke(const PaintStyle& style, glm::vec2 at);
    // Stamps along the line to `at`; nothing when no stroke runs.
    void StrokeTo(glm::vec2 at);
    void EndStroke();
    bool Stroking() const noexcept { return _stroking; }

    // Lets the CPU copy of the paint go, what was painted sent to the GPU first, while the page is
    // only drawn (framed for a saved picture, whose frame and pixels read back stand beside it): the
    // paint is read back from the GPU when it is next painted or read.
    void SetPixelsAside();
    // Takes the pixels of a saved page (as large as the page; std::invalid_argument otherwise).
    void SetPixels(const engine::Image& pixels);
    // Back to white paper.
    void Clear();

    // Whether any pixel differs from opaque white.
    bool IsEdited() const;
    // The union of what changed since the last call, and forgets it.
    engine::PixelRect TakeChanged() noexcept;

    // The finished picture: the paint with `lines` (premultiplied, as large as the page) drawn over
    // it; the paint alone without them.
    engine::Image Export(const engine::Image* lines) const;
    // The finished picture scaled to `size` as ScaledImage scales it, made without the finished
    // picture: no copy of the page is held for it.
    engine::Image Icon(const engine::Image* lines, glm::ivec2 size) const;

private:
    PaintCanvas(glm::ivec2 size, engine::Image paint, RegionMap regions);
    // Throws std::invalid_argument for a canvas without pixels or a map of another size.
    void CheckFits() const;
    void RequireLinesOfThePage(const engine::Image& lines) const;
    void Stamp(glm::vec2 centre);
    // The tip's coverage of a pixel whose centre is `offset` from the stamp's centre, in bytes.
    uint8_t Coverage(glm::vec2 offset) const noexcept;
    engine::Image& Edit(const engine::PixelRect& rect);

    glm::ivec2 _size;
    RegionMap _regions;
    engine::Ref<engine::Texture> _texture;
    engine::PixelRect _changed;

    bool _stroking = false;
    PaintStyle _style;
    float _radius = 0;
    glm::vec2 _last{0};
    float _carried = 0;  // distance walked since the last stamp
    // The coverage each pixel has had in the running stroke; empty between strokes.
    std::vector<uint8_t> _strokeCoverage;
};

// `picture` scaled to `size`, each pixel the mean of the pixels it covers (for icons).
engine::Image ScaledImage(const engine::Image& picture, glm::ivec2 size);
// The icon of `size` that PaintCanvas::Icon makes, of a page's `paint` and `lines` (none for a
// blank sheet) held elsewhere: it touches no texture, so it may be made on any thread. Throws
// std::invalid_argument for line art of another size than the paint.
engine::Image PageIcon(const engine::Image& paint, const engine::Image* lines, glm::ivec2 size);
// The same of paint held elsewhere, four bytes a pixel (a page's saved paint, SavedPaint::Pixels);
// throws std::invalid_argument for bytes that are not a page of `paintSize`.
engine::Image PageIcon(std::span<const uint8_t> paint, glm::ivec2 paintSize, const engine::Image* lines,
                       glm::ivec2 size);

}  // namespace games::paint
