#include "engine/scene_render/atlas_texture.hpp"

namespace engine {
namespace {

// The premultiplied pixels of a colour atlas, rows from the bottom as the atlas keeps them.
Image ColorImage(const GlyphAtlas& atlas, PixelRect rect) {
    Image image(rect.width, rect.height);
    auto source = atlas.Pixels();
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            size_t at = (size_t(rect.y + y) * size_t(atlas.Width()) + size_t(rect.x + x)) * 4;
            image.Set(x, y, {source[at], source[at + 1], source[at + 2], source[at + 3]});
        }
    return image;
}

}  // namespace

const Texture& AtlasTexture::Sync() {
    GlyphAtlas& atlas = _atlas.Get();
    // Distance fields are sampled between texels; mip levels would blur the edges they encode.
    const TextureOptions options{.mipmaps = false, .smooth = true};
    if (!_texture || _sizeGeneration != atlas.SizeGeneration() || _texture->Width() != atlas.Width() ||
        _texture->Height() != atlas.Height()) {
        _texture =
            Texture::FromImage(atlas.Channels() == 4 ? ColorImage(atlas, {0, 0, atlas.Width(), atlas.Height()})
                                                     : Image::FromAlpha(atlas.Width(), atlas.Height(), atlas.Pixels()),
                               options);
        _sizeGeneration = atlas.SizeGeneration();
        _copiedPixels += uint64_t(atlas.Width()) * uint64_t(atlas.Height());
        atlas.ClearDirty();
        return *_texture;
    }
    if (auto dirty = atlas.DirtyRect()) {
        PixelRect rect{dirty->x, dirty->y, dirty->width, dirty->height};
        Image& pixels = _texture->EditPixels(rect);
        auto source = atlas.Pixels();
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                size_t at = size_t(y) * size_t(atlas.Width()) + size_t(x);
                if (atlas.Channels() == 4)
                    pixels.Set(x, y, {source[at * 4], source[at * 4 + 1], source[at * 4 + 2], source[at * 4 + 3]});
                else
                    pixels.Set(x, y, glm::u8vec4(source[at]));
            }
        _copiedPixels += uint64_t(rect.width) * uint64_t(rect.height);
        atlas.ClearDirty();
    }
    return *_texture;
}

}  // namespace engine
