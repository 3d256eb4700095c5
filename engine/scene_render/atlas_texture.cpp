#include "engine/scene_render/atlas_texture.hpp"

namespace engine {
namespace {

// A rectangle of the atlas as premultiplied pixels, rows from the bottom as the atlas keeps them:
// a colour atlas's as they are, a distance field's value in every channel.
Image AtlasImage(const GlyphAtlas& atlas, PixelRect rect) {
    Image image(rect.width, rect.height);
    auto source = atlas.Pixels();
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            size_t at = size_t(rect.y + y) * size_t(atlas.Width()) + size_t(rect.x + x);
            if (atlas.Channels() == 4)
                image.Set(x, y, {source[at * 4], source[at * 4 + 1], source[at * 4 + 2], source[at * 4 + 3]});
            else
                image.Set(x, y, glm::u8vec4(source[at]));
        }
    return image;
}

}  // namespace

const Texture& AtlasTexture::Sync() {
    GlyphAtlas& atlas = _atlas.Get();
    // Distance fields are sampled between texels; mip levels would blur the edges they encode. A
    // distance field's texture holds its one channel alone.
    const bool field = atlas.Channels() != 4;
    const TextureOptions options{.mipmaps = false, .smooth = true, .alphaOnly = field};
    if (!_texture || _sizeGeneration != atlas.SizeGeneration() || _texture->Width() != atlas.Width() ||
        _texture->Height() != atlas.Height()) {
        if (field) {
            // Sent a strip at a time: no picture of four channels is made of the whole atlas. The
            // painting runs at the next draw; an atlas gone or grown by then leaves the rows clear,
            // and the next sync makes the texture again at the atlas's size.
            const glm::ivec2 size{atlas.Width(), atlas.Height()};
            _texture = Texture::PaintedLater(
                size,
                [source = _atlas, size](int firstRow, int rows, std::span<uint8_t> rgba) {
                    if (!source.IsAlive()) return;
                    const GlyphAtlas& now = source.Get();
                    if (now.Width() != size.x || now.Height() != size.y) return;
                    auto alpha = now.Pixels().subspan(size_t(firstRow) * size_t(size.x), size_t(rows) * size_t(size.x));
                    for (size_t i = 0; i < alpha.size(); ++i) std::fill_n(rgba.begin() + ptrdiff_t(i * 4), 4, alpha[i]);
                },
                options);
        } else {
            _texture = Texture::FromImage(AtlasImage(atlas, {0, 0, atlas.Width(), atlas.Height()}), options);
        }
        // The atlas keeps its pixels itself: the texture needs no copy of them beside the GPU's.
        _texture->DropPixels();
        _sizeGeneration = atlas.SizeGeneration();
        _copiedPixels += uint64_t(atlas.Width()) * uint64_t(atlas.Height());
        atlas.ClearDirty();
        return *_texture;
    }
    if (auto dirty = atlas.DirtyRect()) {
        PixelRect rect{dirty->x, dirty->y, dirty->width, dirty->height};
        _texture->Write({rect.x, rect.y}, AtlasImage(atlas, rect));
        _copiedPixels += uint64_t(rect.width) * uint64_t(rect.height);
        atlas.ClearDirty();
    }
    return *_texture;
}

}  // namespace engine
