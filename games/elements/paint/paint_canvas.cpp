/*
 * Paints strokes and fills into the CPU copy of the page's texture, and makes the finished picture
 * and its icon from it. Fill, Stamp, SetPixels and Clear reach the pixels through Edit, which
 * records the touched rectangle for TakeChanged and passes it to the texture. A stroke goes from
 * BeginStroke through StrokeTo to EndStroke; Stamp asks Coverage how far the tip covers each pixel
 * and keeps the highest answer in _strokeCoverage, which is valid for that stroke alone. Export
 * and the PageIcon functions blend line art with the same PutOver, so picture and icon agree.
 */
#include "games/elements/paint/paint_canvas.hpp"

#include "engine/core/free_memory.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace games::paint {
namespace {

constexpr float StampSpacing = 0.25f;  // of the radius

// Adding half of outOf before the division rounds to the nearest value; outOf must not be zero.
// Black over white at 140 of 255 gives (255 * 115 + 127) / 255 = 115, and a weight equal to outOf
// gives exactly `to`.
uint8_t MixChannel(uint8_t from, uint8_t to, int weight, int outOf) {
    return static_cast<uint8_t>((from * (outOf - weight) + to * weight + outOf / 2) / outOf);
}

// Puts the premultiplied pixel at `top` over the one at `bottom`, in place.
void PutOver(const uint8_t* top, uint8_t* bottom) noexcept {
    // A premultiplied channel is no larger than its alpha, which keeps the sum within 255: a top
    // of alpha 200 adds at most 200 to a bottom scaled down to at most 55. A channel above its
    // alpha could wrap round in the cast.
    const int keep = 255 - top[3];
    for (int c = 0; c < 4; ++c) bottom[c] = static_cast<uint8_t>(top[c] + (bottom[c] * keep + 127) / 255);
}

// A picture of `size` whose pixels are the means of the boxes of a picture of `from` they cover:
// `pixel` gives the picture's pixel at a byte offset (four a pixel, rows from the bottom).
template <class Pixel>
engine::Image ScaledBoxes(glm::ivec2 from, glm::ivec2 size, const Pixel& pixel) {
    if (size.x <= 0 || size.y <= 0 || from.x <= 0 || from.y <= 0)
        throw std::invalid_argument("A picture scales to and from a size with pixels only");
    engine::Image out(size.x, size.y);
    uint8_t* to = out.Bytes().data();
    for (int y = 0; y < size.y; ++y) {
        // Shrinking 5 rows to 2 gives the boxes 0 to 1 and 2 to 4, with no row missed or counted
        // twice. When enlarging, both edges can fall on one row, as for 2 rows to 4 at y = 0; low
        // + 1 then keeps a row in the box, so the count below is not zero.
        const int low = y * from.y / size.y;
        const int high = std::max(low + 1, (y + 1) * from.y / size.y);
        for (int x = 0; x < size.x; ++x, to += 4) {
            const int left = x * from.x / size.x;
            const int right = std::max(left + 1, (x + 1) * from.x / size.x);
            glm::uvec4 sum(0);
            for (int sy = low; sy < high; ++sy)
                for (int sx = left; sx < right; ++sx) sum += pixel((size_t(sy) * size_t(from.x) + size_t(sx)) * 4);
            const unsigned count = static_cast<unsigned>((high - low) * (right - left));
            // Half the count rounds the mean to nearest. The 32-bit sums have room for a box of
            // about 16.8 million pixels.
            const glm::uvec4 mean = (sum + count / 2) / count;
            for (int c = 0; c < 4; ++c) to[c] = static_cast<uint8_t>(mean[c]);
        }
    }
    return out;
}

}  // namespace

// White paper is painted as it is sent to the GPU, a strip at a time, and holds no copy on the CPU
// until it is first painted: a page opens holding its paint once, beside its line art's pictures.
PaintCanvas::PaintCanvas(glm::ivec2 size, RegionMap regions) : _size(size), _regions(std::move(regions)) {
    CheckFits();
    _texture = engine::Texture::PaintedLater(size,
                                             [](int, int, std::span<uint8_t> rgba) {
                                                 for (size_t i = 0; i < rgba.size(); i += 4)
                                                     std::memcpy(rgba.data() + i, &PaperWhite[0], 4);
                                             },
                                             {.mipmaps = false});
}

std::unique_ptr<PaintCanvas> PaintCanvas::FromPaint(engine::Image paint, RegionMap regions) {
    // Taken before the move: inside the same argument list as std::move(paint), the size might be
    // read from an image already moved from.
    const glm::ivec2 size = paint.Size();
    // The constructor taking paint is private, so std::make_unique could not call it.
    return std::unique_ptr<PaintCanvas>(new PaintCanvas(size, std::move(paint), std::move(regions)));
}

PaintCanvas::PaintCanvas(glm::ivec2 size, engine::Image paint, RegionMap regions)
    : _size(size), _regions(std::move(regions)) {
    CheckFits();
    engine::TextureOptions options;
    options.mipmaps = false;  // a page is drawn near its own size, and every stroke would rebuild them
    _texture = engine::Texture::FromImage(std::move(paint), options);
    _texture->Pixels();  // kept: the paint is edited here
}

// Both constructors call this before they make a texture. An empty map passes and just leaves Fill
// without areas; any other must match the page, because Fill uses the map's coordinates to index
// the paint.
void PaintCanvas::CheckFits() const {
    if (_size.x <= 0 || _size.y <= 0)
        throw std::invalid_argument(fmt::format("A paint canvas of {}x{} has no pixels", _size.x, _size.y));
    if (!_regions.IsEmpty() && _regions.Size() != _size)
        throw std::invalid_argument(fmt::format("A region map of {}x{} does not fit a page of {}x{}", _regions.Size().x,
                                                _regions.Size().y, _size.x, _size.y));
}

// The rectangle must cover all that the caller goes on to write, since _changed and the texture
// are told of nothing else.
engine::Image& PaintCanvas::Edit(const engine::PixelRect& rect) {
    _changed = _changed.Union(rect);
    return _texture->EditPixels(rect);
}

engine::PixelRect PaintCanvas::Fill(glm::vec2 at, glm::u8vec4 colour) {
    // Floor, not a plain cast: a point at -0.5 would be cut to 0 and fill the area at the page's
    // edge, while floor gives -1, for which the map answers zero.
    const glm::ivec2 pixel(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
    const uint16_t region = _regions.At(pixel);
    if (region == 0) return {};
    // This is the box around the area, so the returned rectangle can also take in pixels of other
    // areas and lines that the runs leave alone.
    const auto bounds = _regions.Bounds(region);
    colour.a = 255;
    uint8_t* bytes = Edit(bounds).Bytes().data();
    const size_t width = static_cast<size_t>(_size.x);
    _regions.ForEachRun(region, [&](int y, int from, int to) {
        uint8_t* pixel = bytes + (static_cast<size_t>(y) * width + static_cast<size_t>(from)) * 4;
        for (int x = from; x < to; ++x, pixel += 4) std::memcpy(pixel, &colour[0], 4);
    });
    return bounds;
}

void PaintCanvas::BeginStroke(const PaintStyle& style, glm::vec2 at) {
    // Refused before any state changes, so a stroke already running goes on.
    if (style.Tool == PaintTool::Bucket) throw std::invalid_argument("The bucket fills; it draws no stroke");
    if (_stroking) EndStroke();
    _style = style;
    if (_style.Tool == PaintTool::Eraser) _style.Colour = PaperWhite;
    _style.Colour.a = 255;
    _radius = std::max(style.Size, SmallestSize) / 2;
    // Held only while a stroke runs: a page at rest or being saved has no use for it.
    _strokeCoverage.assign(static_cast<size_t>(_size.x) * _size.y, 0);
    _stroking = true;
    _last = at;
    _carried = 0;
    Stamp(at);
}

void PaintCanvas::StrokeTo(glm::vec2 at) {
    if (!_stroking) return;
    // The default tip of 24 has a radius of 12 and stamps every 3 pixels; the smallest, of radius
    // 1, is held to a step of one pixel.
    const float spacing = std::max(1.0f, _radius * StampSpacing);
    const glm::vec2 delta = at - _last;
    const float length = std::hypot(delta.x, delta.y);
    // A repeated point has no direction to stamp along, and the loop below divides by the length.
    if (length <= 0) return;
    // The first stamp of this segment falls where the spacing, counted from the last stamp, is met.
    float along = spacing - _carried;
    while (along <= length) {
        Stamp(_last + delta * (along / length));
        along += spacing;
    }
    // After the loop, along - spacing is where the last stamp fell. With a spacing of 3 and
    // nothing carried, a segment of 10 stamps at 3, 6 and 9 and carries 1, so the next one starts
    // stamping at 2. A segment too short for a stamp adds its length to what was carried.
    _carried = length - (along - spacing);
    _last = at;
}

void PaintCanvas::EndStroke() {
    if (!_stroking) return;
    // The paint is already in the pixels; only the record of coverage goes, so that the next
    // stroke starts from zero everywhere.
    _strokeCoverage = {};
    _stroking = false;
}

uint8_t PaintCanvas::Coverage(glm::vec2 offset) const noexcept {
    float cover = 0;
    switch (_style.Tool) {
        case PaintTool::Brush: {
            // Opaque inside, fading over the outer quarter of the radius.
            const float rim = std::max(1.0f, _radius * 0.25f);
            // With a radius of 12 the rim is 3: cover is full up to 9 from the centre, half at
            // 10.5 and nothing at 12. A rim of at least one pixel keeps small tips from a hard
            // edge.
            cover = std::clamp((_radius - std::hypot(offset.x, offset.y)) / rim, 0.0f, 1.0f);
            break;
        }
        case PaintTool::Marker: {
            // The larger of the two distances makes the tip square. Its edge fades over one pixel:
            // half a pixel inside gives the full 140, on the edge 70, half a pixel outside
            // nothing.
            const float edge = _radius - std::max(std::abs(offset.x), std::abs(offset.y));
            cover = std::clamp(edge + 0.5f, 0.0f, 1.0f) * (MarkerCoverage / 255.0f);
            break;
        }
        case PaintTool::Eraser:
            cover = std::clamp(_radius - std::hypot(offset.x, offset.y) + 0.5f, 0.0f, 1.0f);
            break;
        case PaintTool::Bucket:
            break;
    }
    return static_cast<uint8_t>(std::lround(cover * 255));
}

void PaintCanvas::Stamp(glm::vec2 centre) {
    // The extra pixel makes room for the centre's fraction and for edges that fade half a pixel
    // beyond the radius. A radius of 12 reaches 13, a square of 27 pixels before it is cut to the
    // page.
    const int reach = static_cast<int>(std::ceil(_radius)) + 1;
    const glm::ivec2 middle(static_cast<int>(std::floor(centre.x)), static_cast<int>(std::floor(centre.y)));
    const auto rect = engine::PixelRect{middle.x - reach, middle.y - reach, 2 * reach + 1, 2 * reach + 1}.Intersect(
        {0, 0, _size.x, _size.y});
    // A stamp wholly off the page returns before Edit, so it marks nothing as changed.
    if (rect.IsEmpty()) return;
    auto& pixels = Edit(rect);
    const auto colour = _style.Colour;
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            const uint8_t cover = Coverage(glm::vec2(x + 0.5f, y + 0.5f) - centre);
            auto& had = _strokeCoverage[static_cast<size_t>(y) * _size.x + x];
            // Going on only when cover is greater also means `had` is below 255, so MixChannel's
            // divisor 255 - had is at least 1.
            if (cover <= had) continue;
            // The pixel is mix(before, colour, had); taking it on to mix(before, colour, cover)
            // moves it by (cover - had) of what is left to the colour.
            const auto pixel = pixels.At(x, y);
            glm::u8vec4 mixed;
            // Black on white with 70 already had stands at 185; going on to 140 mixes 70 of the
            // remaining 185 and gives 115, the same as a single stamp of 140.
            for (int c = 0; c < 3; ++c) mixed[c] = MixChannel(pixel[c], colour[c], cover - had, 255 - had);
            mixed.a = 255;
            pixels.Set(x, y, mixed);
            had = cover;
        }
}

// Its pages are given back at once: the frame made next would otherwise be made beside them.
void PaintCanvas::SetPixelsAside() {
    _texture->DropPixels();
    engine::GiveBackFreeMemory();
}

void PaintCanvas::SetPixels(const engine::Image& pixels) {
    if (pixels.Size() != _size)
        throw std::invalid_argument(fmt::format("Strokes of {}x{} do not fit a page of {}x{}", pixels.Width(),
                                                pixels.Height(), _size.x, _size.y));
    // The running stroke's coverage describes the paint about to be replaced; kept, it would make
    // later stamps skip or underpaint the new pixels. The size is checked first, so a refused
    // picture leaves the stroke running.
    EndStroke();
    auto& target = Edit({0, 0, _size.x, _size.y});
    std::copy(pixels.Bytes().begin(), pixels.Bytes().end(), target.Bytes().begin());
}

void PaintCanvas::Clear() {
    EndStroke();
    Edit({0, 0, _size.x, _size.y}).Fill({0, 0, _size.x, _size.y}, PaperWhite);
}

bool PaintCanvas::IsEdited() const {
    const auto bytes = Pixels().Bytes();
    // PaperWhite is 255 in all four channels, so one test serves every byte. Only the result
    // counts: a page painted and then erased back to pure white is not edited.
    return std::any_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte != 255; });
}

engine::PixelRect PaintCanvas::TakeChanged() noexcept { return std::exchange(_changed, engine::PixelRect{}); }

// PutOver reads the lines at the paint's own byte offsets, so a picture of another size would be
// misaligned or read past its end.
void PaintCanvas::RequireLinesOfThePage(const engine::Image& lines) const {
    if (lines.Size() != _size)
        throw std::invalid_argument(fmt::format("Line art of {}x{} does not fit a page of {}x{}", lines.Width(),
                                                lines.Height(), _size.x, _size.y));
}

engine::Image PaintCanvas::Export(const engine::Image* lines) const {
    // A copy, so blending the lines in leaves the paint layer as it was.
    engine::Image picture = Pixels();
    if (!lines) return picture;
    RequireLinesOfThePage(*lines);
    const auto top = lines->Bytes();
    auto out = picture.Bytes();
    for (size_t at = 0; at < out.size(); at += 4) PutOver(&top[at], &out[at]);
    return picture;
}

engine::Image PaintCanvas::Icon(const engine::Image* lines, glm::ivec2 size) const {
    if (lines) RequireLinesOfThePage(*lines);
    return PageIcon(Pixels(), lines, size);
}

engine::Image PageIcon(const engine::Image& paint, const engine::Image* lines, glm::ivec2 size) {
    return PageIcon(paint.Bytes(), paint.Size(), lines, size);
}

engine::Image PageIcon(std::span<const uint8_t> paint, glm::ivec2 paintSize, const engine::Image* lines,
                       glm::ivec2 size) {
    // Negative sides count as zero here instead of turning into huge unsigned numbers. No bytes
    // for a page without pixels therefore passes this test, and ScaledBoxes throws for it.
    if (paint.size() != size_t(std::max(paintSize.x, 0)) * size_t(std::max(paintSize.y, 0)) * 4)
        throw std::invalid_argument(
            fmt::format("{} bytes of paint are no page of {}x{}", paint.size(), paintSize.x, paintSize.y));
    const uint8_t* bottom = paint.data();
    if (!lines)
        return ScaledBoxes(paintSize, size, [bottom](size_t at) {
            return glm::uvec4(bottom[at], bottom[at + 1], bottom[at + 2], bottom[at + 3]);
        });
    if (lines->Size() != paintSize)
        throw std::invalid_argument(fmt::format("Line art of {}x{} does not fit a page of {}x{}", lines->Width(),
                                                lines->Height(), paintSize.x, paintSize.y));
    const uint8_t* top = lines->Bytes().data();
    return ScaledBoxes(paintSize, size, [&](size_t at) {
        glm::u8vec4 pixel(bottom[at], bottom[at + 1], bottom[at + 2], bottom[at + 3]);
        // Each pixel is blended in a local copy before it is averaged, so the icon matches
        // Export's picture scaled by ScaledImage, and the caller's paint is not written to.
        PutOver(top + at, &pixel[0]);
        return glm::uvec4(pixel);
    });
}

engine::Image ScaledImage(const engine::Image& picture, glm::ivec2 size) {
    const uint8_t* bytes = picture.Bytes().data();
    return ScaledBoxes(picture.Size(), size, [bytes](size_t at) {
        return glm::uvec4(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
    });
}

}  // namespace games::paint
