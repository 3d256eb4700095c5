#pragma once
// A picture in memory: 32-bit pixels with premultiplied alpha (0xAARRGGBB in native order), rows
// from the top. PNG files hold straight alpha, as PNG defines; the engine premultiplies on upload.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content_baker {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int width, int height);

    uint8_t Alpha(int x, int y) const { return static_cast<uint8_t>(pixels[static_cast<size_t>(y) * width + x] >> 24); }
    uint32_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    std::string PngBytes() const;
    static Image ReadPng(const std::filesystem::path& file);
    // Scales to exactly width x height, smoothly.
    Image Scaled(int width, int height) const;
};

}  // namespace content_baker
