#include "games/elements/layout/vertical_image_slicer.hpp"

#include <stdexcept>

namespace games::layout {

std::vector<engine::Ref<engine::Texture>> VerticalImageSlicer::GetSlicedTextures(const engine::Texture& texture,
                                                                                 int slicesAmount,
                                                                                 int middleSectionWidth) {
    if (slicesAmount < 2) throw std::invalid_argument("Slices amount should be more than 1");
    if (middleSectionWidth <= 0) throw std::invalid_argument("Middle section width should be more than 0");
    const auto& pixels = texture.Pixels();
    int width = pixels.Width(), height = pixels.Height();
    int outer = (width - middleSectionWidth * (slicesAmount - 2)) / 2;
    if (outer < 0) throw std::invalid_argument("the middle strips are wider together than the picture");
    std::vector<engine::Ref<engine::Texture>> strips;
    int offset = 0;
    for (int i = 0; i < slicesAmount; ++i) {
        int stripWidth = i == 0 || i == slicesAmount - 1 ? outer : middleSectionWidth;
        engine::Image strip(stripWidth, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < stripWidth; ++x) strip.Set(x, y, pixels.At(offset + x, y));
        strips.push_back(engine::Texture::FromImage(std::move(strip), {.mipmaps = true, .smooth = false}));
        offset += stripWidth;
    }
    return strips;
}

std::map<const engine::Texture*, std::vector<engine::Ref<engine::Texture>>> VerticalImageSlicer::GetSlicedTextures(
    const std::vector<const engine::Texture*>& textures, int slicesAmount, int middleSectionWidth) {
    std::map<const engine::Texture*, std::vector<engine::Ref<engine::Texture>>> sliced;
    for (const auto* texture : textures)
        if (!sliced.emplace(texture, GetSlicedTextures(*texture, slicesAmount, middleSectionWidth)).second)
            throw std::invalid_argument("a picture to slice is listed twice");
    return sliced;
}

}  // namespace games::layout
