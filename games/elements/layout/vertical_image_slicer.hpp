#pragma once
// Cuts a picture into side-by-side vertical strips of full height: equal middle strips of a given
// width, and a first and a last strip sharing what is left. The strips belong to the caller; each
// is sent to the GPU as it is cut and keeps no CPU copy of its pixels.

#include "engine/render/texture.hpp"

#include <map>
#include <vector>

namespace games::layout {

class IImageSlicer {
public:
    virtual ~IImageSlicer() = default;
    virtual std::vector<engine::Ref<engine::Texture>> GetSlicedTextures(const engine::Image& pixels, int slicesAmount,
                                                                        int middleSectionWidth) = 0;
    virtual std::vector<engine::Ref<engine::Texture>> GetSlicedTextures(const engine::Texture& texture,
                                                                        int slicesAmount, int middleSectionWidth) = 0;
    virtual std::map<const engine::Texture*, std::vector<engine::Ref<engine::Texture>>> GetSlicedTextures(
        const std::vector<const engine::Texture*>& textures, int slicesAmount, int middleSectionWidth) = 0;
};

class VerticalImageSlicer final : public IImageSlicer {
public:
    // Throws std::invalid_argument for fewer than 2 slices, a middle width of 0 or less, or middle
    // strips wider together than the picture.
    std::vector<engine::Ref<engine::Texture>> GetSlicedTextures(const engine::Image& pixels, int slicesAmount,
                                                                int middleSectionWidth) override;
    // The texture's pixels, cut as above.
    std::vector<engine::Ref<engine::Texture>> GetSlicedTextures(const engine::Texture& texture, int slicesAmount,
                                                                int middleSectionWidth) override;
    // Throws std::invalid_argument for a picture listed twice.
    std::map<const engine::Texture*, std::vector<engine::Ref<engine::Texture>>> GetSlicedTextures(
        const std::vector<const engine::Texture*>& textures, int slicesAmount, int middleSectionWidth) override;
};

}  // namespace games::layout
