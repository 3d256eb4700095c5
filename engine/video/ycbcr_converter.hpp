#pragma once
// Converts between RGBA pictures (rows from the bottom, as textures are) and 4:2:0 Y'CbCr planes
// (rows from the top, as video frames are), with the BT.601 video-range matrix.

#include <cstdint>
#include <span>

namespace engine {

struct PlaneView {
    uint8_t* data;
    int stride;
};

class YCbCrConverter final {
public:
    // `rgba` is width x height; the planes cover at least that (chroma at half size, rounded up).
    static void FromRgba(std::span<const uint8_t> rgba, int width, int height, PlaneView y, PlaneView cb, PlaneView cr);
    static void ToRgba(PlaneView y, PlaneView cb, PlaneView cr, int width, int height, std::span<uint8_t> rgba);
};

}  // namespace engine
