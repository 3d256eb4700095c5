#include "engine/video/ycbcr_converter.hpp"

#include <algorithm>

namespace engine {
namespace {

uint8_t Clamp(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

void YCbCrConverter::FromRgba(std::span<const uint8_t> rgba, int width, int height, PlaneView y, PlaneView cb,
                              PlaneView cr) {
    auto pixel = [&](int x, int row) {  // row from the top
        return rgba.data() + (static_cast<size_t>(height - 1 - row) * width + x) * 4;
    };
    for (int row = 0; row < height; ++row) {
        uint8_t* out = y.data + static_cast<size_t>(row) * y.stride;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixel(x, row);
            out[x] = Clamp((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) / 256 + 16);
        }
    }
    // Each chroma sample is the mean of its 2x2 block (edge pixels repeated).
    for (int row = 0; row < (height + 1) / 2; ++row) {
        for (int x = 0; x < (width + 1) / 2; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint8_t* p = pixel(std::min(2 * x + dx, width - 1), std::min(2 * row + dy, height - 1));
                    r += p[0], g += p[1], b += p[2];
                }
            cb.data[static_cast<size_t>(row) * cb.stride + x] = Clamp((-38 * r - 74 * g + 112 * b + 512) / 1024 + 128);
            cr.data[static_cast<size_t>(row) * cr.stride + x] = Clamp((112 * r - 94 * g - 18 * b + 512) / 1024 + 128);
        }
    }
}

void YCbCrConverter::ToRgba(PlaneView y, PlaneView cb, PlaneView cr, int width, int height, std::span<uint8_t> rgba) {
    for (int row = 0; row < height; ++row) {
        const uint8_t* luma = y.data + static_cast<size_t>(row) * y.stride;
        const uint8_t* blue = cb.data + static_cast<size_t>(row / 2) * cb.stride;
        const uint8_t* red = cr.data + static_cast<size_t>(row / 2) * cr.stride;
        uint8_t* out = rgba.data() + static_cast<size_t>(height - 1 - row) * width * 4;
        for (int x = 0; x < width; ++x) {
            int c = 298 * (luma[x] - 16);
            int d = blue[x / 2] - 128;
            int e = red[x / 2] - 128;
            out[0] = Clamp((c + 409 * e + 128) >> 8);
            out[1] = Clamp((c - 100 * d - 208 * e + 128) >> 8);
            out[2] = Clamp((c + 516 * d + 128) >> 8);
            out[3] = 255;
            out += 4;
        }
    }
}

}  // namespace engine
