#include "engine/scene_render/atlas_texture.hpp"

namespace engine {

const Texture& AtlasTexture::Sync() {
    GlyphAtlas& atlas = _atlas.Get();
    // Distance fields are sampled between texels; mip levels would blur the edges they encode.
    const TextureOptions options{.mipmaps = false, .smooth = true};
    if (!_texture || _sizeGeneration != atlas.SizeGeneration() || _texture->Width() != atlas.Width() ||
        _texture->Height() != atlas.Height()) {
        _texture = Texture::FromImage(Image::FromAlpha(atlas.Width(), atlas.Height(), atlas.Pixels()), options);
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
                uint8_t a = source[size_t(y) * size_t(atlas.Width()) + size_t(x)];
                pixels.Set(x, y, glm::u8vec4(a));
            }
        _copiedPixels += uint64_t(rect.width) * uint64_t(rect.height);
        atlas.ClearDirty();
    }
    return *_texture;
}

}  // namespace engine
