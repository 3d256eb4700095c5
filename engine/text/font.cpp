#include "engine/text/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/text/distance_field.hpp"
#include "engine/text/font_error.hpp"

namespace engine {

// A font file mapped read-only: only the pages of the tables and glyphs used come into memory,
// and they can be dropped and read again instead of written out.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (_bytes) munmap(_bytes, _size);
    }
    // An error text, or empty when the whole file is mapped.
    std::string Map(const std::filesystem::path& path) {
        int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) return fmt::format("cannot be read ({})", std::strerror(errno));
        struct stat status{};
        if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
            close(file);
            return "reading failed";
        }
        if (status.st_size == 0) {
            close(file);
            return "is empty";
        }
        void* bytes = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
        close(file);
        if (bytes == MAP_FAILED) return fmt::format("cannot be read ({})", std::strerror(errno));
        _bytes = bytes;
        _size = static_cast<size_t>(status.st_size);
        return {};
    }
    const uint8_t* data() const noexcept { return static_cast<const uint8_t*>(_bytes); }
    size_t size() const noexcept { return _size; }

private:
    void* _bytes = nullptr;
    size_t _size = 0;
};

struct Font::Impl {
    std::filesystem::path path;
    MappedFile data;
    FT_Library freetype = nullptr;
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* shapingFace = nullptr;
    hb_font_t* shapingFont = nullptr;
    FontMetrics metrics;
    float unitsPerEm = 1;
    int sizedAt = 0;

    ~Impl() {
        if (shapingFont) hb_font_destroy(shapingFont);
        if (shapingFace) hb_face_destroy(shapingFace);
        if (blob) hb_blob_destroy(blob);
        if (face) FT_Done_Face(face);
        if (freetype) FT_Done_FreeType(freetype);
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw FontError(path, fmt::format("font file '{}': {}", path.string(), what));
    }
};

Font::Font(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Font::~Font() = default;

Ref<Font> Font::Load(const std::filesystem::path& path) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    if (std::string failed = impl->data.Map(path); !failed.empty()) impl->Fail(failed);

    if (FT_Error error = FT_Init_FreeType(&impl->freetype))
        impl->Fail(fmt::format("the font engine did not start (error {})", error));
    FT_Error error =
        FT_New_Memory_Face(impl->freetype, impl->data.data(), static_cast<FT_Long>(impl->data.size()), 0, &impl->face);
    if (error) impl->Fail(fmt::format("is damaged or not a font (error {})", error));
    if (!FT_IS_SCALABLE(impl->face)) impl->Fail("has no outlines");
    if (!impl->face->charmap) impl->Fail("has no character map");
    // Glyph 0 exists in every font; loading it checks the outline tables.
    if (FT_Load_Glyph(impl->face, 0, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        impl->Fail("is damaged: its first glyph cannot be read");

    impl->blob = hb_blob_create(reinterpret_cast<const char*>(impl->data.data()),
                                static_cast<unsigned>(impl->data.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    impl->shapingFace = hb_face_create(impl->blob, 0);
    if (hb_face_get_glyph_count(impl->shapingFace) == 0) impl->Fail("is damaged: it has no glyphs for shaping");
    impl->shapingFont = hb_font_create(impl->shapingFace);
    int upem = static_cast<int>(hb_face_get_upem(impl->shapingFace));
    hb_font_set_scale(impl->shapingFont, upem, upem);
    impl->unitsPerEm = static_cast<float>(upem);

    const FT_Face face = impl->face;
    float unitsPerEm = static_cast<float>(face->units_per_EM);
    impl->metrics.ascender = static_cast<float>(face->ascender) / unitsPerEm;
    impl->metrics.descender = static_cast<float>(-face->descender) / unitsPerEm;
    impl->metrics.lineGap = std::max(
        0.0f, static_cast<float>(face->height) / unitsPerEm - impl->metrics.ascender - impl->metrics.descender);
    return New<Font>(std::move(impl));
}

const std::filesystem::path& Font::Path() const noexcept { return _impl->path; }

std::string Font::FamilyName() const { return _impl->face->family_name ? _impl->face->family_name : ""; }

const FontMetrics& Font::Metrics() const noexcept { return _impl->metrics; }

bool Font::HasCharacter(char32_t codePoint) const { return FT_Get_Char_Index(_impl->face, codePoint) != 0; }

std::vector<ShapedGlyph> Font::Shape(std::u16string_view text, size_t begin, size_t end, bool rightToLeft,
                                     std::string_view script, std::string_view language) const {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_from_string(script.data(), static_cast<int>(script.size())));
    hb_buffer_set_language(buffer, language.empty()
                                       ? hb_language_get_default()
                                       : hb_language_from_string(language.data(), static_cast<int>(language.size())));
    hb_shape(_impl->shapingFont, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs(count);
    float perUnit = 1.0f / _impl->unitsPerEm;
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance) * perUnit,
                     static_cast<float>(positions[i].x_offset) * perUnit,
                     static_cast<float>(positions[i].y_offset) * perUnit};
    }
    hb_buffer_destroy(buffer);
    return glyphs;
}

GlyphBitmap Font::RenderDistanceField(uint32_t glyph, bool embolden, int pixelsPerEm, int spread) const {
    Impl& impl = *_impl;
    if (impl.sizedAt != pixelsPerEm) {
        if (FT_Set_Pixel_Sizes(impl.face, 0, static_cast<FT_UInt>(pixelsPerEm))) impl.Fail("cannot be sized");
        impl.sizedAt = pixelsPerEm;
    }
    if (FT_Load_Glyph(impl.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        impl.Fail(fmt::format("is damaged: glyph {} cannot be read", glyph));
    FT_GlyphSlot slot = impl.face->glyph;
    GlyphBitmap bitmap;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return bitmap;
    if (embolden)
        FT_Outline_EmboldenXY(&slot->outline,
                              static_cast<FT_Pos>(SyntheticBoldStrength * static_cast<float>(pixelsPerEm) * 64), 0);
    // The field is made from the coverage bitmap rather than the outline: fields made from outlines
    // show seams where contours overlap, as the crossbars of many fonts do.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
        impl.Fail(fmt::format("is damaged: glyph {} cannot be drawn", glyph));
    const FT_Bitmap& coverage = slot->bitmap;
    if (coverage.width == 0 || coverage.rows == 0) return bitmap;
    // The smooth renderer gives rows top first, so the pitch is positive.
    int pitch = coverage.pitch;
    int width = static_cast<int>(coverage.width);
    int rows = static_cast<int>(coverage.rows);
    bitmap.pixels = DistanceFieldFromCoverage(
        {coverage.buffer, static_cast<size_t>(rows - 1) * static_cast<size_t>(pitch) + static_cast<size_t>(width)},
        width, rows, pitch, spread);
    bitmap.width = width + 2 * spread;
    bitmap.rows = rows + 2 * spread;
    bitmap.left = slot->bitmap_left - spread;
    bitmap.top = slot->bitmap_top + spread;
    return bitmap;
}

}  // namespace engine
