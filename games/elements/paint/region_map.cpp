/*
 * Holds an area number for each pixel and, worked out once at construction, the rectangle around
 * each area. At and ForEachRun read the numbers from whichever of _narrow and _wide is filled, and
 * the runs search only inside the area's rectangle.
 */
#include "games/elements/paint/region_map.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace games::paint {

RegionMap::RegionMap(glm::ivec2 size, std::vector<uint16_t> labels) : _size(size), _wide(std::move(labels)) {
    // Tests _wide because `labels` has already been moved into it.
    if (size.x <= 0 || size.y <= 0 || _wide.size() != static_cast<size_t>(size.x) * size.y)
        throw std::invalid_argument(
            fmt::format("A region map of {}x{} needs one area number a pixel, not {}", size.x, size.y, _wide.size()));
    std::vector<glm::ivec4> extents;  // left, bottom, right, top, inclusive
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const uint16_t region = _wide[static_cast<size_t>(y) * size.x + x];
            if (region == 0) continue;
            // A number that is skipped keeps this inside-out box, whose right edge of -1 marks it
            // as unused. Labels 1 and 3 alone make three entries, the second an empty rectangle,
            // and Count gives 3.
            if (region > extents.size()) extents.resize(region, glm::ivec4(size.x, size.y, -1, -1));
            auto& box = extents[region - 1];
            box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
        }
    _bounds.reserve(extents.size());
    for (const auto& box : extents)
        _bounds.push_back(box.z < 0 ? engine::PixelRect{}
                                    : engine::PixelRect{box.x, box.y, box.z - box.x + 1, box.w - box.y + 1});
    // The number of bounds is the highest area number, so up to 255 each label fits a byte.
    // Emptying _wide leaves one vector in use, and _narrow.empty() tells readers which.
    if (_bounds.size() <= UINT8_MAX) {
        _narrow.assign(_wide.begin(), _wide.end());
        _wide = {};
    }
}

RegionMap RegionMap::FromImage(const engine::Image& picture) {
    std::vector<uint16_t> labels;
    labels.reserve(static_cast<size_t>(picture.Width()) * picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const auto pixel = picture.At(x, y);
            if (pixel.a != 255)
                throw std::invalid_argument(fmt::format("The region map's pixel {},{} is not opaque", x, y));
            // Red 44 and green 1 make 44 + 256 = area 300.
            labels.push_back(static_cast<uint16_t>(pixel.r | (pixel.g << 8)));
        }
    return RegionMap(picture.Size(), std::move(labels));
}

uint16_t RegionMap::At(glm::ivec2 pixel) const noexcept {
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= _size.x || pixel.y >= _size.y) return 0;
    const size_t at = static_cast<size_t>(pixel.y) * _size.x + pixel.x;
    return _narrow.empty() ? _wide[at] : _narrow[at];
}

engine::PixelRect RegionMap::Bounds(uint16_t region) const noexcept {
    // Zero must be caught before the subtraction, which would index far outside the vector.
    if (region == 0 || region > _bounds.size()) return {};
    return _bounds[region - 1];
}

}  // namespace games::paint
