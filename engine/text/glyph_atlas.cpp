/*
 * Packs bitmaps side by side on horizontal shelves in one pixel buffer and enlarges the buffer
 * when they no longer fit. Insert asks Place for a spot, calls Grow until there is one, copies the
 * rows in and returns an index into the region list. Insert and Grow both report to MarkDirty,
 * which keeps the version and the rectangle awaiting upload. Regions are not freed or moved, so an
 * index stays valid, but results of Uv must be fetched again after growth.
 */
#include "engine/text/glyph_atlas.hpp"

#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {
// Empty pixels between regions, so that filtering never reads a neighbour.
constexpr int Padding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height, int maxSize, int channels)
    : _width(width), _height(height), _maxSize(maxSize), _channels(channels) {
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
        throw std::invalid_argument(fmt::format("glyph atlas size {}x{} outside 1..{}", width, height, maxSize));
    if (channels != 1 && channels != 4)
        throw std::invalid_argument(fmt::format("glyph atlas of {} channels", channels));
    // Padding is never written later, so this zero fill, repeated in Grow, is what keeps it empty.
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels), 0);
}

int GlyphAtlas::Insert(int width, int height, std::span<const uint8_t> topRowFirst) {
    const auto channels = static_cast<size_t>(_channels);
    // The byte count must match exactly, since the row copies below read the span without further
    // checks.
    if (width <= 0 || height <= 0 ||
        topRowFirst.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * channels)
        throw std::invalid_argument(
            fmt::format("glyph bitmap {}x{} with {} pixels", width, height, topRowFirst.size()));
    std::optional<AtlasRegion> region = Place(width, height);
    // Each Grow doubles one side or throws, so the loop ends. Growth done before a later throw is
    // kept, though no region is added.
    while (!region) {
        Grow();
        region = Place(width, height);
    }
    for (int row = 0; row < height; ++row) {
        // Flips the rows, as the atlas stores the bottom one first: with y 10 and height 3, row 0
        // lands on 12 and row 2 on 10.
        size_t target = (static_cast<size_t>(region->y + height - 1 - row) * static_cast<size_t>(_width) +
                         static_cast<size_t>(region->x)) *
                        channels;
        std::memcpy(_pixels.data() + target,
                    topRowFirst.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * channels,
                    static_cast<size_t>(width) * channels);
    }
    MarkDirty(*region);
    _regions.push_back(*region);
    return static_cast<int>(_regions.size()) - 1;
}

std::optional<AtlasRegion> GlyphAtlas::Place(int width, int height) {
    // Padding goes to the right and above, and is left out of the returned region. A bitmap 256
    // wide therefore does not fit an atlas 256 wide.
    int paddedWidth = width + Padding;
    int paddedHeight = height + Padding;
    if (paddedWidth > _width) return std::nullopt;
    // The lowest shelf tall enough and not much too tall keeps shelves tight.
    for (Shelf& shelf : _shelves) {
        // A glyph 20 high needs 21 and accepts shelves from 21 to 42 high.
        if (shelf.height >= paddedHeight && shelf.height <= paddedHeight * 2 && shelf.used + paddedWidth <= _width) {
            AtlasRegion region{shelf.used, shelf.y, width, height};
            shelf.used += paddedWidth;
            return region;
        }
    }
    // Shelves are stacked upwards without gaps, and the first glyph on a shelf fixes its height
    // for good.
    int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
    if (top + paddedHeight > _height) return std::nullopt;
    _shelves.push_back({top, paddedHeight, paddedWidth});
    return AtlasRegion{0, top, width, height};
}

void GlyphAtlas::Grow() {
    int width = _width;
    int height = _height;
    // The shorter side doubles, height first on a tie: 256x256, 256x512, 512x512. The limit is
    // checked before any member changes.
    if (height <= width)
        height *= 2;
    else
        width *= 2;
    if (width > _maxSize || height > _maxSize)
        throw std::length_error(fmt::format("glyph atlas would exceed {}x{} pixels", _maxSize, _maxSize));
    const auto channels = static_cast<size_t>(_channels);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * channels, 0);
    // Rows are copied one by one because a wider atlas has a longer stride; a single block copy
    // would shear the picture.
    for (int row = 0; row < _height; ++row) {
        std::memcpy(pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * channels,
                    _pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(_width) * channels,
                    static_cast<size_t>(_width) * channels);
    }
    _pixels = std::move(pixels);
    _width = width;
    _height = height;
    ++_sizeGeneration;
    MarkDirty({0, 0, _width, _height});
}

void GlyphAtlas::MarkDirty(const AtlasRegion& region) {
    ++_version;
    if (!_dirty) {
        _dirty = region;
        return;
    }
    // Grows the rectangle to the bounding box of both, which may include unchanged pixels:
    // {0,0,10,10} with {20,5,4,8} becomes {0,0,24,13}.
    int x0 = std::min(_dirty->x, region.x);
    int y0 = std::min(_dirty->y, region.y);
    int x1 = std::max(_dirty->x + _dirty->width, region.x + region.width);
    int y1 = std::max(_dirty->y + _dirty->height, region.y + region.height);
    _dirty = AtlasRegion{x0, y0, x1 - x0, y1 - y0};
}

glm::vec4 GlyphAtlas::Uv(int region) const {
    // The index -1 of an inkless glyph turns into a huge size_t, so at() throws std::out_of_range.
    const AtlasRegion& r = _regions.at(static_cast<size_t>(region));
    // A region at x 64, 32 wide, spans u 0.25 to 0.375 in an atlas 256 wide, and 0.125 to 0.1875
    // once that is 512.
    float w = static_cast<float>(_width);
    float h = static_cast<float>(_height);
    return {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h, static_cast<float>(r.x + r.width) / w,
            static_cast<float>(r.y + r.height) / h};
}

}  // namespace engine
