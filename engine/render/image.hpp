#pragma once
// Pixels on the CPU: RGBA, 8 bits a channel, premultiplied alpha, rows from the bottom up (the
// engine's origin is the bottom left, as the GPU's is).

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture that cannot be read or written; the message names the file.
class ImageError : public std::runtime_error {
public:
    explicit ImageError(const std::string& what) : std::runtime_error(what) {}
};

// A rectangle of pixels from the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const noexcept { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& other) const noexcept;
    PixelRect Intersect(const PixelRect& other) const noexcept;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Image final {
public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = glm::u8vec4(0));

    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    glm::ivec2 Size() const noexcept { return {_width, _height}; }
    PixelRect Bounds() const noexcept { return {0, 0, _width, _height}; }

    // Premultiplied RGBA of a pixel; throws std::out_of_range outside the picture.
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 premultiplied);
    void Fill(const PixelRect& rect, glm::u8vec4 premultiplied);
    std::span<uint8_t> Bytes() noexcept { return _bytes; }
    std::span<const uint8_t> Bytes() const noexcept { return _bytes; }

    // The next smaller mip level: half the size rounded down (at least one pixel), each pixel the
    // mean of the two by two block it covers. Where a side is odd its last row or column is left
    // out; a side of one pixel stays one.
    Image Halved() const;

    // One channel (coverage or a distance field), rows from the bottom, as premultiplied white.
    static Image FromAlpha(int width, int height, std::span<const uint8_t> alpha);

    // Reads PNG (and the other formats the system's decoder knows). Throws ImageError naming the file.
    // Load and Decode may run on several threads at once.
    static Image Load(const std::filesystem::path& path);
    // Frees what decoding kept for the calling thread: a thread of its own that decoded pictures
    // calls it before it ends.
    static void EndDecodingThread() noexcept;
    // From encoded bytes in memory, which come from outside (downloads, saved files): PNG or JPEG
    // only, and refused (ImageError) before decoding when the header claims more than 16384 pixels on
    // a side or 64 million in all; `name` says where they came from in the message.
    static Image Decode(std::span<const uint8_t> encoded, std::string_view name);
    // Writes a PNG with straight alpha, as picture viewers expect. Throws ImageError naming the file.
    void SavePng(const std::filesystem::path& path) const;
    // The same PNG, in memory. Throws ImageError.
    std::vector<uint8_t> EncodePng() const;

    // From straight-alpha colour (0..1) to premultiplied bytes.
    static glm::u8vec4 Premultiply(glm::vec4 straight) noexcept;

private:
    size_t Offset(int x, int y) const;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _bytes;
};

}  // namespace engine
