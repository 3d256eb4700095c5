/*
 * Loads a font from a mapped file and opens it twice over the same bytes: FreeType draws the
 * glyphs, HarfBuzz shapes the text. Shaping turns UTF-16 into glyph numbers with positions in ems,
 * and those numbers go to one of two renderers, colour pictures or distance fields, depending on
 * what the file holds. Both renderers share one FreeType face and remember the size last selected
 * on it. A file that cannot be used, or a glyph that cannot be read, ends in a FontError naming
 * the path.
 */
#include "engine/text/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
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
    // A copy would unmap the same range a second time.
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
        // Opening a directory for reading succeeds, so the file type has to be checked here.
        if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
            close(file);
            return "reading failed";
        }
        // Handled apart because mmap refuses a length of zero and would give a less helpful
        // reason.
        if (status.st_size == 0) {
            close(file);
            return "is empty";
        }
        void* bytes = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
        // The mapping stays valid without the descriptor, so no file is held open for the life of
        // the font.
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

// Owns everything behind a font. The destructor's body runs before the members are destroyed, so
// both libraries let go of the bytes while the file is still mapped.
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
    // 0 means nothing selected yet, 32 means outlines at 32 pixels per em, and -3 means strike 2.
    // The render methods are const yet change this and the face, so two renders of one font must
    // not overlap.
    int sizedAt = 0;  // pixels per em, or -1 - the strike selected
    bool color = false;

    // Releases in reverse order of creation, the face before its FreeType library. The checks
    // matter because Load can throw halfway, with the later handles still null.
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
// Defined here, where Impl is complete, since the unique_ptr needs its destructor.
Font::~Font() = default;

// Fills Impl step by step and throws at the first problem; the unique_ptr then frees whatever was
// opened so far. Damage is looked for here so that a bad file fails on loading rather than in the
// middle of a layout.
Ref<Font> Font::Load(const std::filesystem::path& path) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    if (std::string failed = impl->data.Map(path); !failed.empty()) impl->Fail(failed);

    if (FT_Error error = FT_Init_FreeType(&impl->freetype))
        impl->Fail(fmt::format("the font engine did not start (error {})", error));
    // FreeType reads from these bytes for as long as the face lives and makes no copy, so the
    // mapping must stay in place.
    FT_Error error =
        FT_New_Memory_Face(impl->freetype, impl->data.data(), static_cast<FT_Long>(impl->data.size()), 0, &impl->face);
    if (error) impl->Fail(fmt::format("is damaged or not a font (error {})", error));
    // Outlines, or colour pictures in fixed strikes (colour emoji).
    impl->color = !FT_IS_SCALABLE(impl->face) && FT_HAS_COLOR(impl->face) && impl->face->num_fixed_sizes > 0;
    if (!FT_IS_SCALABLE(impl->face) && !impl->color) impl->Fail("has no outlines");
    // Without a character map every lookup would give glyph 0, and HasCharacter would deny every
    // character.
    if (!impl->face->charmap) impl->Fail("has no character map");
    if (impl->color) {
        // Pictures can only be loaded with a strike selected, so the first is chosen before the
        // glyph check below and recorded as -1.
        if (FT_Select_Size(impl->face, 0)) impl->Fail("is damaged: its pictures cannot be sized");
        impl->sizedAt = -1;
    }
    // Glyph 0 exists in every font; loading it checks the outline (or picture) tables.
    if (FT_Load_Glyph(
            impl->face, 0,
            impl->color ? FT_Int32(FT_LOAD_COLOR) : FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        impl->Fail("is damaged: its first glyph cannot be read");

    // Shares the mapped bytes in read-only mode, without a copy or a callback to free them.
    impl->blob = hb_blob_create(reinterpret_cast<const char*>(impl->data.data()),
                                static_cast<unsigned>(impl->data.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    impl->shapingFace = hb_face_create(impl->blob, 0);
    // HarfBuzz reports unusable data by returning an empty face, not null, so the glyph count is
    // what tells.
    if (hb_face_get_glyph_count(impl->shapingFace) == 0) impl->Fail("is damaged: it has no glyphs for shaping");
    impl->shapingFont = hb_font_create(impl->shapingFace);
    int upem = static_cast<int>(hb_face_get_upem(impl->shapingFace));
    // With the scale equal to the units per em, shaping answers in font units. Shape divides them
    // back: at 1000 units per em an advance of 550 becomes 0.55 em.
    hb_font_set_scale(impl->shapingFont, upem, upem);
    impl->unitsPerEm = static_cast<float>(upem);

    const FT_Face face = impl->face;
    float unitsPerEm = static_cast<float>(face->units_per_EM);
    impl->metrics.ascender = static_cast<float>(face->ascender) / unitsPerEm;
    // FreeType gives the descender as negative below the baseline; it is kept here as a positive
    // depth, so -250 of 1000 units becomes 0.25.
    impl->metrics.descender = static_cast<float>(-face->descender) / unitsPerEm;
    // The gap is what the line height leaves after ascender and descender, and never negative: a
    // height of 1200 with 900 and 250 leaves 0.05 em, a height of 1100 leaves 0.
    impl->metrics.lineGap = std::max(
        0.0f, static_cast<float>(face->height) / unitsPerEm - impl->metrics.ascender - impl->metrics.descender);
    return New<Font>(std::move(impl));
}

const std::filesystem::path& Font::Path() const noexcept { return _impl->path; }

const FontMetrics& Font::Metrics() const noexcept { return _impl->metrics; }

// Glyph 0 stands for a missing character, so any other number means the font has it.
bool Font::HasCharacter(char32_t codePoint) const { return FT_Get_Char_Index(_impl->face, codePoint) != 0; }

// Shapes the UTF-16 units from begin up to end as one run of a single direction, script and
// language. Glyphs come back in visual order, left to right even for right-to-left text, with
// advances and offsets in ems. Cluster values count from the start of text, not from begin.
std::vector<ShapedGlyph> Font::Shape(std::u16string_view text, size_t begin, size_t end, bool rightToLeft,
                                     std::string_view script, std::string_view language) const {
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole text is handed over with the range marked in it, so letters at the edges of the
    // run see their neighbours and Arabic joins correctly across a run boundary.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, hb_script_from_string(script.data(), static_cast<int>(script.size())));
    // An empty language falls back to the default of the process's locale, which can vary between
    // machines.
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
    // The infos and positions belong to the buffer, so it goes only after they have been copied.
    hb_buffer_destroy(buffer);
    return glyphs;
}

bool Font::IsColor() const noexcept { return _impl->color; }

// Draws a picture glyph from a fixed strike, scaled to the requested size, as RGBA rows from the
// top.
GlyphBitmap Font::RenderColor(uint32_t glyph, int pixelsPerEm) const {
    Impl& impl = *_impl;
    if (!impl.color) impl.Fail("has no colour pictures");
    // The smallest strike at least as large, else the largest: scaling down keeps the detail.
    const FT_Face face = impl.face;
    int strike = 0;
    // With strikes of 32, 64 and 128, a request for 48 settles on 64, and a request for 200 on
    // 128. Sizes are stored in 64ths of a pixel, hence the division.
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        auto ppem = [&](int k) { return face->available_sizes[k].y_ppem / 64; };
        bool fits = ppem(i) >= pixelsPerEm, chosenFits = ppem(strike) >= pixelsPerEm;
        if ((fits && (!chosenFits || ppem(i) < ppem(strike))) || (!fits && !chosenFits && ppem(i) > ppem(strike)))
            strike = i;
    }
    // Selects only on a change, as neighbouring glyphs mostly ask for the same strike.
    if (impl.sizedAt != -1 - strike) {
        if (FT_Select_Size(face, strike)) impl.Fail("cannot be sized");
        impl.sizedAt = -1 - strike;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
        impl.Fail(fmt::format("is damaged: glyph {} cannot be read", glyph));
    const FT_Bitmap& source = face->glyph->bitmap;
    GlyphBitmap bitmap;
    // A blank glyph, or one whose bitmap is not BGRA, gives an empty bitmap rather than an error.
    if (source.width == 0 || source.rows == 0 || source.pixel_mode != FT_PIXEL_MODE_BGRA) return bitmap;
    // For 48 pixels from a strike of 64 the scale is 0.75: a picture 68 wide becomes 51, and each
    // target pixel takes 3 x 3 samples.
    float scale = static_cast<float>(pixelsPerEm) / (static_cast<float>(face->available_sizes[strike].y_ppem) / 64.0f);
    int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.width) * scale)));
    int rows = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.rows) * scale)));
    // Each target pixel averages the source pixels it covers, sampled on a grid fine enough for
    // the scale.
    int samples = std::max(1, static_cast<int>(std::ceil(1.0f / scale)) + 1);
    bitmap.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(rows) * 4);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            std::array<int, 4> sum{};
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    // Maps the middle of a sample cell back to the source. At scale 0.75 with 3
                    // samples, x = 10 and sx = 1 give 10.5 / 0.75 = 14.
                    float fx =
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(samples)) / scale;
                    float fy =
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(samples)) / scale;
                    // Rounding the target size up can send samples past the edge: a source 5 wide
                    // at scale 0.3 becomes 2 wide, and its last sample lands at 6.3, which is held
                    // to pixel 4.
                    int px = std::min(static_cast<int>(fx), static_cast<int>(source.width) - 1);
                    int py = std::min(static_cast<int>(fy), static_cast<int>(source.rows) - 1);
                    const uint8_t* bgra = source.buffer + static_cast<ptrdiff_t>(py) * source.pitch + px * 4;
                    // Swaps blue and red to turn BGRA into RGBA. FreeType's colours are already
                    // multiplied by alpha, so plain averages are right at soft edges, and the
                    // result is premultiplied as well.
                    sum[0] += bgra[2];
                    sum[1] += bgra[1];
                    sum[2] += bgra[0];
                    sum[3] += bgra[3];
                }
            uint8_t* rgba = bitmap.pixels.data() +
                            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            for (int c = 0; c < 4; ++c)
                rgba[c] = static_cast<uint8_t>(sum[static_cast<size_t>(c)] / (samples * samples));
        }
    bitmap.width = width;
    bitmap.rows = rows;
    // The offsets from the pen position shrink or grow with the picture, or it would sit off the
    // baseline.
    bitmap.left = static_cast<int>(std::lround(static_cast<float>(face->glyph->bitmap_left) * scale));
    bitmap.top = static_cast<int>(std::lround(static_cast<float>(face->glyph->bitmap_top) * scale));
    return bitmap;
}

// Draws an outline glyph as coverage at the given size, then converts that into a field with
// spread pixels of padding on each side.
GlyphBitmap Font::RenderDistanceField(uint32_t glyph, bool embolden, int pixelsPerEm, int spread) const {
    Impl& impl = *_impl;
    if (impl.color) impl.Fail("has colour pictures, not outlines");
    if (impl.sizedAt != pixelsPerEm) {
        if (FT_Set_Pixel_Sizes(impl.face, 0, static_cast<FT_UInt>(pixelsPerEm))) impl.Fail("cannot be sized");
        impl.sizedAt = pixelsPerEm;
    }
    // Hinting would bend the shape to this one pixel size, while embedded bitmaps would leave no
    // outline to work from.
    if (FT_Load_Glyph(impl.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        impl.Fail(fmt::format("is damaged: glyph {} cannot be read", glyph));
    FT_GlyphSlot slot = impl.face->glyph;
    GlyphBitmap bitmap;
    // A space has no points; it returns an empty bitmap, without even the padding.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return bitmap;
    if (embolden)
        FT_Outline_EmboldenXY(&slot->outline,
                              static_cast<FT_Pos>(SyntheticBoldStrength * static_cast<float>(pixelsPerEm) * 64), 0);
    // The field is made from the coverage bitmap rather than the outline: fields made from outlines
    // show seams where contours overlap, as the crossbars of many fonts do.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
        impl.Fail(fmt::format("is damaged: glyph {} cannot be drawn", glyph));
    // This bitmap lives in the face's glyph slot and is overwritten by the next load; the field
    // made from it has storage of its own.
    const FT_Bitmap& coverage = slot->bitmap;
    if (coverage.width == 0 || coverage.rows == 0) return bitmap;
    // The smooth renderer gives rows top first, so the pitch is positive.
    int pitch = coverage.pitch;
    int width = static_cast<int>(coverage.width);
    int rows = static_cast<int>(coverage.rows);
    // The last row counts only its width, not its full pitch: 3 rows of 10 pixels with a pitch of
    // 12 make 34 bytes, exactly the least the function accepts.
    bitmap.pixels = DistanceFieldFromCoverage(
        {coverage.buffer, static_cast<size_t>(rows - 1) * static_cast<size_t>(pitch) + static_cast<size_t>(width)},
        width, rows, pitch, spread);
    // The size and offsets take in the padding so the glyph itself stays put: with a spread of 4,
    // a width of 20 becomes 28, a left of 1 becomes -3 and a top of 30 becomes 34.
    bitmap.width = width + 2 * spread;
    bitmap.rows = rows + 2 * spread;
    bitmap.left = slot->bitmap_left - spread;
    bitmap.top = slot->bitmap_top + spread;
    return bitmap;
}

}  // namespace engine
