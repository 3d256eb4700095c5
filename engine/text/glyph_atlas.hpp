#pragma once
// Pixels holding glyphs, packed in shelves, growing as needed: one channel for distance fields, or
// four (premultiplied RGBA) for colour glyphs.
//
// Row 0 of Pixels() is the texture's bottom (v = 0), as the renderer uploads it. A region keeps
// its pixel place when the atlas grows, so only normalised coordinates change then.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"

namespace engine {

// A rectangle of atlas pixels; x, y is its bottom-left pixel.
struct AtlasRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const AtlasRegion&, const AtlasRegion&) = default;
};

class GlyphAtlas final : public Object {
public:
    static constexpr int DefaultSize = 256;
    static constexpr int DefaultMaxSize = 4096;

    explicit GlyphAtlas(int width = DefaultSize, int height = DefaultSize, int maxSize = DefaultMaxSize,
                        int channels = 1);
    std::string TypeName() const override { return "GlyphAtlas"; }

    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    // Bytes a pixel: 1 or 4.
    int Channels() const noexcept { return _channels; }
    std::span<const uint8_t> Pixels() const noexcept { return _pixels; }
    const std::vector<AtlasRegion>& Regions() const noexcept { return _regions; }

    // Copies a bitmap (Channels() bytes a pixel) given top row first and returns its region index. Grows the atlas when
    // full; throws std::length_error when it would exceed the maximum size.
    int Insert(int width, int height, std::span<const uint8_t> topRowFirst);

    // Normalised coordinates of a region: (u0, v0, u1, v1), v0 at its bottom.
    glm::vec4 Uv(int region) const;

    // Changes whenever the atlas grows: normalised coordinates made before are stale.
    uint64_t SizeGeneration() const noexcept { return _sizeGeneration; }
    // Changes whenever pixels change.
    uint64_t Version() const noexcept { return _version; }
    // Pixels changed since the last ClearDirty (the whole atlas after growing), for upload.
    std::optional<AtlasRegion> DirtyRect() const noexcept { return _dirty; }
    void ClearDirty() noexcept { _dirty.reset(); }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    std::optional<AtlasRegion> Place(int width, int height);
    void Grow();
    void MarkDirty(const AtlasRegion& region);

    int _width;
    int _height;
    int _maxSize;
    int _channels;
    std::vector<uint8_t> _pixels;
    std::vector<AtlasRegion> _regions;
    std::vector<Shelf> _shelves;
    uint64_t _sizeGeneration = 0;
    uint64_t _version = 0;
    std::optional<AtlasRegion> _dirty;
};

}  // namespace engine
