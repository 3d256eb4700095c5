#pragma once
// Named font families, the fallback chain searched for characters a family lacks, and the glyphs
// rendered into one shared atlas.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/text/font.hpp"
#include "engine/text/glyph_atlas.hpp"

namespace engine {

// The face chosen for a character: bold is synthetic when the family has no bold face.
struct FontChoice {
    const Font* font = nullptr;
    bool syntheticBold = false;
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// A glyph in the atlas. left, top, width and height are in ems at a size of one: the quad of the
// glyph relative to the pen on the baseline (y up). region is -1 for a glyph with no ink.
struct AtlasGlyph {
    int region = -1;
    bool color = false;  // a region of the colour atlas
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

class FontLibrary final : public Object {
public:
    // Glyphs are rendered once at this size; distance fields keep them sharp at any other.
    static constexpr int FieldPixelsPerEm = 48;
    // Pixels of distance stored each side of an outline: bounds outline and shadow softness.
    static constexpr int FieldSpread = 6;

    FontLibrary();
    std::string TypeName() const override { return "FontLibrary"; }

    // Adds or replaces a family. The first family added is the default one.
    void AddFamily(const std::string& name, Ref<Font> regular, Ref<Font> bold = {});
    // Loads the files and adds the family; throws FontError naming a bad file.
    void LoadFamily(const std::string& name, const std::filesystem::path& regular,
                    const std::filesystem::path& bold = {});
    bool HasFamily(std::string_view name) const;
    const std::string& DefaultFamily() const noexcept { return _defaultFamily; }
    void SetDefaultFamily(const std::string& name);
    // Families searched, in order, for a character the requested family lacks.
    void SetFallbacks(std::vector<std::string> families);
    const std::vector<std::string>& Fallbacks() const noexcept { return _fallbacks; }

    // The first face of the chain (family, then the fallbacks) that has every visible code point,
    // else the first that has the first one, else the family's own face. An empty family means the
    // default. Throws std::invalid_argument for an unknown family.
    FontChoice Choose(std::string_view family, std::u32string_view codePoints, bool bold) const;
    bool Covers(const FontChoice& choice, std::u32string_view codePoints) const;

    // The glyph's place in the atlas, rendered on first use.
    const AtlasGlyph& Glyph(const FontChoice& choice, uint32_t glyph);

    GlyphAtlas& Atlas() noexcept { return *_atlas; }
    const GlyphAtlas& Atlas() const noexcept { return *_atlas; }
    // The colour glyphs (emoji), premultiplied RGBA.
    GlyphAtlas& ColorAtlas() noexcept { return *_colorAtlas; }
    const GlyphAtlas& ColorAtlas() const noexcept { return *_colorAtlas; }
    // Changes whenever either atlas grows.
    uint64_t AtlasSizeGeneration() const noexcept { return _atlas->SizeGeneration() + _colorAtlas->SizeGeneration(); }
    // Changes whenever families or fallbacks change, so that cached layouts know to redo.
    uint64_t Generation() const noexcept { return _generation; }

private:
    struct Family {
        Ref<Font> regular;
        Ref<Font> bold;
    };
    const Family& FindFamily(std::string_view name) const;
    FontChoice Face(const Family& family, bool bold) const;

    std::map<std::string, Family, std::less<>> _families;
    std::vector<std::string> _fallbacks;
    std::string _defaultFamily;
    Ref<GlyphAtlas> _atlas;
    Ref<GlyphAtlas> _colorAtlas;
    std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
    std::unordered_map<const Font*, uint32_t> _fontNumbers;
    uint64_t _generation = 0;
};

}  // namespace engine
