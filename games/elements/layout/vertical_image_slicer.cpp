/*
 * Cuts pictures into vertical strips, each a texture of its own. The texture overload hands its
 * pixels to the image overload, which checks the arguments, works out the outer width and copies
 * column ranges from left to right. The list overload repeats this per picture and keys the strips
 * by the picture's pointer.
 */
#include "games/elements/layout/vertical_image_slicer.hpp"

#include <stdexcept>

namespace games::layout {

std::vector<engine::Ref<engine::Texture>> VerticalImageSlicer::GetSlicedTextures(const engine::Texture& texture,
                                                                                 int slicesAmount,
                                                                                 int middleSectionWidth) {
    return GetSlicedTextures(texture.Pixels(), slicesAmount, middleSectionWidth);
}

std::vector<engine::Ref<engine::Texture>> VerticalImageSlicer::GetSlicedTextures(const engine::Image& pixels,
                                                                                 int slicesAmount,
                                                                                 int middleSectionWidth) {
    if (slicesAmount < 2) throw std::invalid_argument("Slices amount should be more than 1");
    if (middleSectionWidth <= 0) throw std::invalid_argument("Middle section width should be more than 0");
    int width = pixels.Width(), height = pixels.Height();
    // The two outer strips share what the middle ones leave: width 100, 4 slices and a middle of
    // 30 give (100 - 30 * 2) / 2 = 20, so the strips are 20, 30, 30 and 20 wide. Two slices have
    // no middle, and 100 becomes 50 and 50.
    int outer = (width - middleSectionWidth * (slicesAmount - 2)) / 2;
    if (outer < 0) throw std::invalid_argument("the middle strips are wider together than the picture");
    std::vector<engine::Ref<engine::Texture>> strips;
    int offset = 0;
    for (int i = 0; i < slicesAmount; ++i) {
        int stripWidth = i == 0 || i == slicesAmount - 1 ? outer : middleSectionWidth;
        engine::Image strip(stripWidth, height);
        // offset is the picture column where this strip begins: 0, 20, 50 and 80 in the example
        // above.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < stripWidth; ++x) strip.Set(x, y, pixels.At(offset + x, y));
        auto texture = engine::Texture::FromImage(std::move(strip), {.mipmaps = true, .smooth = false});
        // On the GPU as it is cut: a strip waiting to be shown keeps no copy of its pixels beside it.
        texture->DropPixels();
        strips.push_back(std::move(texture));
        offset += stripWidth;
    }
    return strips;
}

std::map<const engine::Texture*, std::vector<engine::Ref<engine::Texture>>> VerticalImageSlicer::GetSlicedTextures(
    const std::vector<const engine::Texture*>& textures, int slicesAmount, int middleSectionWidth) {
    std::map<const engine::Texture*, std::vector<engine::Ref<engine::Texture>>> sliced;
    // The pointers must not be null. A repeated picture is cut before emplace refuses it, and the
    // throw drops the strips made so far.
    for (const auto* texture : textures)
        if (!sliced.emplace(texture, GetSlicedTextures(*texture, slicesAmount, middleSectionWidth)).second)
            throw std::invalid_argument("a picture to slice is listed twice");
    return sliced;
}

}  // namespace games::layout
