#pragma once
// The GPU copy of a glyph atlas, with no CPU copy beside the atlas's own pixels. Each Sync sends
// only the atlas's dirty rectangle; when the atlas has grown the texture is made anew at the new
// size.

#include "engine/render/texture.hpp"
#include "engine/text/glyph_atlas.hpp"

namespace engine {

class AtlasTexture final {
public:
    explicit AtlasTexture(GlyphAtlas& atlas) : _atlas(&atlas) {}

    // Brings the texture up to date with the atlas and returns it.
    const Texture& Sync();
    // Pixels copied from the atlas since creation, for checking that updates stay small.
    uint64_t CopiedPixels() const noexcept { return _copiedPixels; }

private:
    Handle<GlyphAtlas> _atlas;
    Ref<Texture> _texture;
    uint64_t _sizeGeneration = 0;
    uint64_t _copiedPixels = 0;
};

}  // namespace engine
