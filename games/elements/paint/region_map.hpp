#pragma once
// The regions of a colouring page: for each pixel, the number of the area it belongs to, so that a
// bucket fills one area and stops at its lines. Zero is no area (the lines themselves and what the
// baker left out); areas are numbered from one. Rows count from the bottom, as the page's pictures do.
//
// The baker writes the map as a PNG whose red channel holds the low byte of a pixel's number and
// green its high byte (blue zero, alpha opaque), so that the picture loader reads it exactly.

#include "engine/render/image.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace games::paint {

class RegionMap final {
public:
    RegionMap() = default;
    // Throws std::invalid_argument when `labels` does not hold one number a pixel.
    RegionMap(glm::ivec2 size, std::vector<uint16_t> labels);
    // From the baked picture. Throws std::invalid_argument for a pixel that is not opaque.
    static RegionMap FromImage(const engine::Image& picture);

    glm::ivec2 Size() const noexcept { return _size; }
    bool IsEmpty() const noexcept { return _narrow.empty() && _wide.empty(); }
    // The area at a pixel, zero outside the page.
    uint16_t At(glm::ivec2 pixel) const noexcept;
    // The highest area number.
    int Count() const noexcept { return static_cast<int>(_bounds.size()); }
    // The rectangle around an area's pixels; empty for zero or an unknown number.
    engine::PixelRect Bounds(uint16_t region) const noexcept;

    // Calls `run(y, from, to)` for each run of the area's pixels along a row, [from, to) in x,
    // bottom row first: the pixels of an area without a look at each one's number from outside.
    template <class Run>
    void ForEachRun(uint16_t region, Run&& run) const {
        if (_narrow.empty()) return Runs(_wide, region, run);
        if (region <= UINT8_MAX) Runs(_narrow, static_cast<uint8_t>(region), run);
    }

    // Bytes the map holds for its pixels: one a pixel for a page of at most 255 areas, else two.
    size_t LabelBytes() const noexcept { return _narrow.size() + _wide.size() * sizeof(uint16_t); }

private:
    template <class Label, class Run>
    void Runs(const std::vector<Label>& labels, Label region, Run& run) const {
        const auto bounds = Bounds(region);
        for (int y = bounds.y; y < bounds.y + bounds.height; ++y) {
            const Label* row = labels.data() + static_cast<size_t>(y) * static_cast<size_t>(_size.x);
            for (int x = bounds.x, end = bounds.x + bounds.width; x < end;) {
                if (row[x] != region) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < end && row[x] == region) ++x;
                run(y, from, x);
            }
        }
    }

    glm::ivec2 _size{0};
    // The area numbers, row after row: in _narrow when every one fits a byte, else in _wide.
    std::vector<uint8_t> _narrow;
    std::vector<uint16_t> _wide;
    std::vector<engine::PixelRect> _bounds;  // by area number - 1
};

}  // namespace games::paint
