/*
 * Registers font families, picks a face for a group of characters and remembers where each
 * rendered glyph sits in an atlas. AddFamily numbers the faces, Choose tries the family and then
 * the fallbacks, and Glyph builds its cache key from the chosen face's number, rendering only on a
 * miss. Changing a family, the default or the fallbacks raises one generation counter but leaves
 * the glyph cache in place.
 */
#include "engine/text/font_library.hpp"

#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {
// Joiners, variation selectors and tags draw nothing, so a face need not have them.
bool IsInvisible(char32_t c) {
    // Covers skips these, so a heart followed by a variation selector (U+2764 U+FE0F) is judged on
    // the heart alone. Text made only of such characters counts as covered by whichever face is
    // asked.
    return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0000 && c <= 0xE01EF) ||
           c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}
}  // namespace

FontLibrary::FontLibrary()
    : _atlas(New<GlyphAtlas>()),
      _colorAtlas(New<GlyphAtlas>(GlyphAtlas::DefaultSize, GlyphAtlas::DefaultSize, GlyphAtlas::DefaultMaxSize, 4)) {}

void FontLibrary::AddFamily(const std::string& name, Ref<Font> regular, Ref<Font> bold) {
    if (!regular) throw std::invalid_argument(fmt::format("font family '{}' needs a regular face", name));
    // The first face registered gets 0, the next 1. A face shared by two families keeps its first
    // number, so both use the same cached glyphs.
    for (const Ref<Font>& font : {regular, bold}) {
        if (font && !_fontNumbers.contains(font.Raw()))
            _fontNumbers.emplace(font.Raw(), static_cast<uint32_t>(_fontNumbers.size()));
    }
    _families[name] = Family{std::move(regular), std::move(bold)};
    if (_defaultFamily.empty()) _defaultFamily = name;
    ++_generation;
}

void FontLibrary::LoadFamily(const std::string& name, const std::filesystem::path& regular,
                             const std::filesystem::path& bold) {
    // Both files load before the library is touched, so a throw from either leaves families and
    // generation unchanged.
    Ref<Font> regularFont = Font::Load(regular);
    Ref<Font> boldFont = bold.empty() ? Ref<Font>() : Font::Load(bold);
    AddFamily(name, std::move(regularFont), std::move(boldFont));
}

bool FontLibrary::HasFamily(std::string_view name) const { return _families.find(name) != _families.end(); }

void FontLibrary::SetDefaultFamily(const std::string& name) {
    // Called for its throw: an unknown name leaves the old default in force.
    FindFamily(name);
    _defaultFamily = name;
    ++_generation;
}

void FontLibrary::SetFallbacks(std::vector<std::string> families) {
    // All names are checked before the list is replaced, so one unknown family keeps the old chain
    // whole.
    for (const std::string& name : families) FindFamily(name);
    _fallbacks = std::move(families);
    ++_generation;
}

const FontLibrary::Family& FontLibrary::FindFamily(std::string_view name) const {
    auto found = _families.find(name);
    if (found == _families.end()) throw std::invalid_argument(fmt::format("unknown font family '{}'", name));
    return found->second;
}

FontChoice FontLibrary::Face(const Family& family, bool bold) const {
    if (!bold) return {family.regular.Raw(), false};
    if (family.bold) return {family.bold.Raw(), false};
    return {family.regular.Raw(), true};
}

bool FontLibrary::Covers(const FontChoice& choice, std::u32string_view codePoints) const {
    for (char32_t c : codePoints) {
        if (!IsInvisible(c) && !choice.font->HasCharacter(c)) return false;
    }
    return true;
}

FontChoice FontLibrary::Choose(std::string_view family, std::u32string_view codePoints, bool bold) const {
    const Family& own = FindFamily(family.empty() ? std::string_view(_defaultFamily) : family);
    FontChoice first = Face(own, bold);
    if (codePoints.empty() || Covers(first, codePoints)) return first;
    // Full coverage beats chain order. If the first fallback has only the leading code point and
    // the second has them all, the second wins; without it, partial yields the first fallback.
    std::optional<FontChoice> partial;
    if (first.font->HasCharacter(codePoints.front())) partial = first;
    for (const std::string& name : _fallbacks) {
        FontChoice choice = Face(FindFamily(name), bold);
        if (Covers(choice, codePoints)) return choice;
        if (!partial && choice.font->HasCharacter(codePoints.front())) partial = choice;
    }
    return partial.value_or(first);
}

const AtlasGlyph& FontLibrary::Glyph(const FontChoice& choice, uint32_t glyph) {
    // The glyph fills the low 32 bits, bold is bit 32 and the font number starts at bit 33: font
    // 2, synthetic bold, glyph 5 gives 0x500000005. A face that never went through AddFamily makes
    // at() throw std::out_of_range.
    uint64_t key = (static_cast<uint64_t>(_fontNumbers.at(choice.font)) << 33) |
                   (static_cast<uint64_t>(choice.syntheticBold) << 32) | glyph;
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) return found->second;
    bool color = choice.font->IsColor();
    // A colour glyph is drawn as its picture, which a bold style leaves as it is.
    GlyphBitmap bitmap =
        color ? choice.font->RenderColor(glyph, FieldPixelsPerEm)
              : choice.font->RenderDistanceField(glyph, choice.syntheticBold, FieldPixelsPerEm, FieldSpread);
    AtlasGlyph entry;
    // A glyph with no ink keeps region -1 but is still cached, so it is not rendered again.
    if (bitmap.width > 0 && bitmap.rows > 0) {
        constexpr float PerPixel = 1.0f / static_cast<float>(FieldPixelsPerEm);
        entry.region = (color ? _colorAtlas : _atlas)->Insert(bitmap.width, bitmap.rows, bitmap.pixels);
        entry.color = color;
        // Pixels become ems here: a bitmap 24 pixels wide at 48 per em is 0.5 wide.
        entry.left = static_cast<float>(bitmap.left) * PerPixel;
        entry.top = static_cast<float>(bitmap.top) * PerPixel;
        entry.width = static_cast<float>(bitmap.width) * PerPixel;
        entry.height = static_cast<float>(bitmap.rows) * PerPixel;
    }
    // A throw above caches nothing, so the next call tries again. The reference survives later
    // insertions, because unordered_map does not move its elements when it rehashes.
    return _glyphs.emplace(key, entry).first->second;
}

}  // namespace engine
