#pragma once
// Mip levels made away from the drawing thread: a picture decoded on a worker comes with the
// levels below it, and the texture made from them only sends them.

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

#include <functional>
#include <future>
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

// Reads the whole picture again, with its levels, away from the drawing thread: the future gives
// them, or what the reading threw. A future that is deferred is read where it is waited for.
using PictureRereader = std::function<std::future<MippedImage>()>;

// A texture of the picture that keeps on the GPU only the levels it is drawn from. Its storage
// waits for its first upload, the levels held on the CPU until then; the renderer tells it the
// scales it is drawn at, and it stores from the smallest level that is still no smaller than it is
// drawn, with the levels below it only when it is drawn smaller than that level: a picture drawn at
// half its size keeps a quarter of its memory, one only drawn magnified no mip levels. A level is
// stored alone only when the picture's sides are that level's times a power of two, so that the
// sampler's level of detail is the whole picture's and each pixel drawn is what the whole picture
// with every level would give. Drawn larger later, or minified without the levels for it, it asks
// `reread` for the whole picture and goes on drawing from what it holds (a little soft) until that
// arrives, at an upload, and it is stored anew from the level its draws so far need. Read or
// painted, it waits for the whole picture and stays whole. Without mipmaps in the options, or
// without `reread`, it is the texture TextureFromLevels makes. Throws as that does.
Ref<Texture> TextureDrawnToSize(MippedImage picture, PictureRereader reread, TextureOptions options = {});

}  // namespace engine
