#pragma once
// Texture operations of the jigsaw cutter: scaling, quarter-turn rotation, and conversion between
// a texture and a column-major colour grid. Colours are the textures' premultiplied bytes.

#include "engine/render/texture.hpp"

#include <vector>

namespace games::puzzle {

using ColorGrid = std::vector<std::vector<glm::u8vec4>>;  // [x][y], y from the bottom

class HelperMethods final {
public:
    // A bilinear copy at the new size; the rows are shared among worker threads.
    static engine::Ref<engine::Texture> ScaleTexture(const engine::Texture& texture, int newWidth, int newHeight);
    // A copy turned by `angle` degrees about its centre: only quarter turns rotate (the sine and
    // cosine are truncated to whole numbers). Pixels from outside become transparent.
    static engine::Ref<engine::Texture> RotateTexture(const engine::Texture& texture, float angle);
    // The same turn of a picture that is only read, with no texture made for it.
    static engine::Image RotateImage(const engine::Image& source, float angle);
    static ColorGrid Texture2DToColorArr(const engine::Texture& texture);
    // Throws std::invalid_argument for an empty grid or columns of unequal length.
    static engine::Ref<engine::Texture> ColorArrToTexture2D(const ColorGrid& grid);
};

}  // namespace games::puzzle
