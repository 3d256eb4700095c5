#pragma once
// One font face loaded from a file, able to shape text and render glyphs as distance fields.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

// A glyph placed by shaping. Advances and offsets are in ems (multiply by the size in pixels).
struct ShapedGlyph {
    uint32_t glyph = 0;
    uint32_t cluster = 0;  // index of the first UTF-16 unit of the glyph's cluster in the shaped text
    float advance = 0;
    float xOffset = 0;
    float yOffset = 0;
};

// A signed distance field of one glyph: 128 on the outline, higher inside. Rows run top to bottom;
// left and top place the bitmap's top-left corner relative to the pen on the baseline (y up).
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> pixels;
};

// Vertical metrics in ems; descender is positive below the baseline.
struct FontMetrics {
    float ascender = 0;
    float descender = 0;
    float lineGap = 0;
};

class Font final : public Object {
    struct Impl;

public:
    // Ems added to each stroke's width, and to each advance, when a missing bold face is imitated.
    static constexpr float SyntheticBoldStrength = 0.05f;

    // Reads and checks the file. Throws FontError naming it when it is missing or not a usable font.
    static Ref<Font> Load(const std::filesystem::path& path);
    ~Font() override;

    std::string TypeName() const override { return "Font"; }
    const std::filesystem::path& Path() const noexcept;
    const FontMetrics& Metrics() const noexcept;
    bool HasCharacter(char32_t codePoint) const;

    // Shapes text[begin, end) with the whole of text as context, so that joining continues across
    // neighbouring runs. script is an ISO 15924 code ("Arab"), language a BCP 47 tag or empty.
    std::vector<ShapedGlyph> Shape(std::u16string_view text, size_t begin, size_t end, bool rightToLeft,
                                   std::string_view script, std::string_view language) const;

    // Whether the glyphs are colour pictures (bitmap strikes, as colour emoji fonts have) instead of
    // outlines: such a face is drawn by RenderColor, never as distance fields.
    bool IsColor() const noexcept;
    // A colour glyph's picture scaled from the nearest strike to pixelsPerEm: premultiplied RGBA,
    // four bytes a pixel, rows top first, placed as a distance field's bitmap is. Empty for a glyph
    // with no picture. Throws FontError on a damaged glyph.
    GlyphBitmap RenderColor(uint32_t glyph, int pixelsPerEm) const;
    // Renders a glyph as a distance field at pixelsPerEm, spreading spread pixels each side of the
    // outline. embolden thickens it for a bold style the family lacks. Throws FontError on a damaged glyph.
    GlyphBitmap RenderDistanceField(uint32_t glyph, bool embolden, int pixelsPerEm, int spread) const;

    // Made by Load only: nothing outside can make an Impl.
    explicit Font(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
