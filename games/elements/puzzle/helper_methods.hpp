#pragma once
// Texture operations of the jigsaw cutter: scaling, quarter-turn rotation, and conversion between
// a texture and a column-major colour grid. Colours are the textures' premultiplied bytes.

#include "engine/render/texture.hpp"

#include <functional>
#include <vector>

namespace games::puzzle {

using ColorGrid = std::vector<std::vector<glm::u8vec4>>;  // [x][y], y from the bottom

class HelperMethods final {
public:
    // A bilinear copy at the new size; the rows are shared among worker threads.
    static engine::Ref<engine::Texture> ScaleTexture(const engine::Texture& texture, int newWidth, int newHeight);
    // The same for pixels that are only read, with no texture made; any thread.
    static engine::Image ScaleImage(const engine::Image& source, int newWidth, int newHeight);
    // A copy turned by `angle` degrees about its centre: only quarter turns rotate (the sine and
    // cosine are truncated to whole numbers). Pixels from outside become transparent.
    static engine::Ref<engine::Texture> RotateTexture(const engine::Texture& texture, float angle);
    // The same turn of a picture that is only read, with no texture made for it.
    static engine::Image RotateImage(const engine::Image& source, float angle);
    // The same quarter turn made of the picture's opaque pixels alone, as fast as there are few: the
    // smallest rectangle of the turned picture holding them (`turnedBounds`, empty for none) and
    // its pixels.
    static engine::Image RotateOpaque(const engine::Image& source, float angle, engine::PixelRect& turnedBounds);
    // The smallest rectangle holding every pixel that is not fully transparent; empty for none.
    static engine::PixelRect OpaqueBounds(const engine::Image& image);
    // The pixels of a rectangle of the picture (which must lie inside it).
    static engine::Image Crop(const engine::Image& image, const engine::PixelRect& rect);
    // Calls `job` for 0 .. count-1, shared among worker threads and the caller's, and returns when
    // all are done; the first failure is thrown again. Jobs must touch nothing another job writes.
    static void ForEachInParallel(int count, const std::function<void(int)>& job);
    static ColorGrid Texture2DToColorArr(const engine::Texture& texture);
    // Throws std::invalid_argument for an empty grid or columns of unequal length.
    static engine::Ref<engine::Texture> ColorArrToTexture2D(const ColorGrid& grid);
};

}  // namespace games::puzzle
