#pragma once
// Mip levels made away from the drawing thread: a picture decoded on a worker comes with the
// levels below it, and the texture made from them only sends them.

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

#include <vector>

namespace engine {

// A picture and the mip levels below it, largest first: each level the mean of the one above
// (Image::Halved), down to a single pixel.
struct MippedImage {
    Image pixels;
    std::vector<Image> mips;
};

// Makes the levels below `pixels`; any thread may call it.
MippedImage WithMipLevels(Image pixels);

// The texture Texture::FromImage(picture.pixels, options) makes, its mip levels sent from
// `picture.mips` instead of being halved again. Levels of other sizes than those the picture's
// halving gives throw std::invalid_argument; without mipmaps in the options they are not used.
Ref<Texture> TextureFromLevels(MippedImage picture, TextureOptions options = {});

}  // namespace engine
