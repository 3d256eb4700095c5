/*
 * Draws text layouts into a picture in memory, on the processor, and saves it as a PNG. Callers
 * count rows from the bottom while the pixels are stored from the top row down; Blend and At
 * convert between the two. Draw, Fill and Frame all write through Blend, which also clips at the
 * border, so they may reach past the canvas. WritePng then saves the rows in stored order.
 */
#include "text_canvas.hpp"

#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace engine::test {

namespace {

float Sample(const GlyphAtlas& atlas, glm::vec2 uv) {
    float x = uv.x * static_cast<float>(atlas.Width()) - 0.5f;
    float y = uv.y * static_cast<float>(atlas.Height()) - 0.5f;
    // floor and not a plain cast, which would round -0.5 to 0 and make the fraction negative.
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    auto texel = [&](int tx, int ty) {
        // At the border the neighbour may lie outside, so the edge texel is repeated.
        tx = std::clamp(tx, 0, atlas.Width() - 1);
        ty = std::clamp(ty, 0, atlas.Height() - 1);
        return static_cast<float>(atlas.Pixels()[static_cast<size_t>(ty) * static_cast<size_t>(atlas.Width()) +
                                                 static_cast<size_t>(tx)]) /
               255.0f;
    };
    float bottom = texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx;
    float top = texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx;
    return bottom * (1 - fy) + top * fy;
}

}  // namespace

TextCanvas::TextCanvas(int width, int height, glm::vec4 paper)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * static_cast<size_t>(height), paper) {}

// Lays a straight, not premultiplied, colour over the pixel, with its alpha scaled by coverage.
// Black with alpha 0.5 and full coverage turns white paper into mid grey.
void TextCanvas::Blend(int x, int yFromBottom, glm::vec4 color, float coverage) {
    if (x < 0 || yFromBottom < 0 || x >= _width || yFromBottom >= _height || coverage <= 0) return;
    glm::vec4& pixel =
        _pixels[static_cast<size_t>(_height - 1 - yFromBottom) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
    float a = color.a * std::min(coverage, 1.0f);
    pixel = glm::vec4(glm::vec3(color) * a + glm::vec3(pixel) * (1 - a), a + pixel.a * (1 - a));
}

// Paints from back to front: shadow, outline, letters, then colour pictures. Without a colour
// atlas the pictures are left out.
void TextCanvas::Draw(const TextLayout& layout, const GlyphAtlas& atlas, glm::vec2 origin, int visibleCharacters,
                      const GlyphAtlas* colorAtlas) {
    const TextEffects& fx = layout.effects;
    std::vector<TextQuad> quads = layout.VisibleQuads(visibleCharacters);
    std::vector<TextQuad> pictures;
    for (const TextQuad& quad : quads)
        if (quad.colorGlyph) pictures.push_back(quad);
    // Colour glyphs have coordinates of the other atlas, so they must be gone before the passes
    // sample the distance field. They were copied to pictures first.
    std::erase_if(quads, [](const TextQuad& quad) { return quad.colorGlyph; });
    // Visits every pixel of each quad, moved by offset, and hands shade the distance to the
    // glyph's edge in pixels, positive inside.
    auto pass = [&](glm::vec2 offset, auto&& shade) {
        for (const TextQuad& quad : quads) {
            glm::vec2 min = quad.min + origin + offset;
            glm::vec2 max = quad.max + origin + offset;
            for (int y = static_cast<int>(std::floor(min.y)); y < static_cast<int>(std::ceil(max.y)); ++y) {
                for (int x = static_cast<int>(std::floor(min.x)); x < static_cast<int>(std::ceil(max.x)); ++x) {
                    // The pixel's centre as a fraction of the quad. Rounding outwards above also
                    // visits pixels whose centre lies outside, and these are skipped.
                    glm::vec2 t = (glm::vec2(x + 0.5f, y + 0.5f) - min) / (max - min);
                    if (t.x < 0 || t.y < 0 || t.x > 1 || t.y > 1) continue;
                    // A sample of 0.5 is the edge. With a range of 8, a sample of 0.75 lies 2
                    // pixels inside.
                    float distance = (Sample(atlas, glm::mix(quad.uvMin, quad.uvMax, t)) - 0.5f) * fx.pixelRange;
                    shade(x, y, quad, distance);
                }
            }
        }
    };
    if (fx.shadowColor.a > 0) {
        pass(fx.shadowOffset, [&](int x, int y, const TextQuad&, float d) {
            // At least 1, so that the two limits of smoothstep never coincide and the edge is
            // still smoothed when no softness is set.
            float soft = std::max(fx.shadowSoftness, 1.0f);
            // Adding the outline's width makes the outlined shape cast the shadow, not the bare
            // letter.
            float edge = d + fx.outlineWidth;
            Blend(x, y, fx.shadowColor, glm::smoothstep(-soft / 2, soft / 2, edge));
        });
    }
    if (fx.outlineWidth > 0) {
        pass({0, 0}, [&](int x, int y, const TextQuad&, float d) {
            // The edge moves out by the outline's width and fades over one pixel: with width 5,
            // coverage is 0 at d = -5.5, one half at -5 and 1 at -4.5.
            Blend(x, y, fx.outlineColor, glm::clamp(d + fx.outlineWidth + 0.5f, 0.0f, 1.0f));
        });
    }
    // A pass of its own after all outlines; otherwise the outline of one letter could cover the
    // fill of its neighbour.
    pass({0, 0}, [&](int x, int y, const TextQuad& quad, float d) {
        Blend(x, y, quad.color, glm::clamp(d + 0.5f, 0.0f, 1.0f));
    });
    if (!colorAtlas) return;
    for (const TextQuad& quad : pictures) {
        glm::vec2 min = quad.min + origin, max = quad.max + origin;
        for (int y = static_cast<int>(std::floor(min.y)); y < static_cast<int>(std::ceil(max.y)); ++y)
            for (int x = static_cast<int>(std::floor(min.x)); x < static_cast<int>(std::ceil(max.x)); ++x) {
                glm::vec2 t = (glm::vec2(x + 0.5f, y + 0.5f) - min) / (max - min);
                if (t.x < 0 || t.y < 0 || t.x > 1 || t.y > 1) continue;
                glm::vec2 uv = glm::mix(quad.uvMin, quad.uvMax, t);
                // The nearest texel is taken. The clamp matters at uv 1, which would give the
                // index just past the last column.
                int px = std::clamp(static_cast<int>(uv.x * static_cast<float>(colorAtlas->Width())), 0,
                                    colorAtlas->Width() - 1);
                int py = std::clamp(static_cast<int>(uv.y * static_cast<float>(colorAtlas->Height())), 0,
                                    colorAtlas->Height() - 1);
                const uint8_t* p =
                    colorAtlas->Pixels().data() +
                    (static_cast<size_t>(py) * static_cast<size_t>(colorAtlas->Width()) + static_cast<size_t>(px)) * 4;
                float alpha = static_cast<float>(p[3]) / 255.0f;
                // Besides saving work, this keeps the division by alpha below from dividing by
                // zero.
                if (alpha <= 0) continue;
                // Premultiplied in the atlas: back to straight colour for blending.
                glm::vec4 color(glm::vec3(p[0], p[1], p[2]) / (255.0f * alpha), 1);
                // The alpha goes in as coverage because color is opaque by now; the quad's alpha
                // fades the picture along with the text.
                Blend(x, y, color, alpha * quad.color.a);
            }
    }
}

// The upper edges are left out, so rectangles that share an edge do not overlap: 0 to 1 fills
// column 0 only.
void TextCanvas::Fill(const TextRect& rect, glm::vec2 origin, glm::vec4 color) {
    for (int y = static_cast<int>(std::round(rect.min.y + origin.y));
         y < static_cast<int>(std::round(rect.max.y + origin.y)); ++y)
        for (int x = static_cast<int>(std::round(rect.min.x + origin.x));
             x < static_cast<int>(std::round(rect.max.x + origin.x)); ++x)
            Blend(x, y, color, 1);
}

// Draws the border one pixel thick. Unlike Fill it includes the upper edges, so 0 to 10 touches
// both column 0 and column 10.
void TextCanvas::Frame(const TextRect& rect, glm::vec2 origin, glm::vec4 color) {
    int x0 = static_cast<int>(std::round(rect.min.x + origin.x));
    int x1 = static_cast<int>(std::round(rect.max.x + origin.x));
    int y0 = static_cast<int>(std::round(rect.min.y + origin.y));
    int y1 = static_cast<int>(std::round(rect.max.y + origin.y));
    for (int x = x0; x <= x1; ++x) {
        Blend(x, y0, color, 1);
        Blend(x, y1, color, 1);
    }
    for (int y = y0; y <= y1; ++y) {
        Blend(x0, y, color, 1);
        Blend(x1, y, color, 1);
    }
}

// Takes rows from the bottom as Blend does. An index outside the pixel buffer throws
// std::out_of_range.
glm::vec4 TextCanvas::At(int x, int yFromBottom) const {
    return _pixels.at(static_cast<size_t>(_height - 1 - yFromBottom) * static_cast<size_t>(_width) +
                      static_cast<size_t>(x));
}

// Creates the folder if needed and throws std::runtime_error if the file cannot be opened or
// libpng reports an error.
void TextCanvas::WritePng(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this point, where the structures are freed and the
    // file is closed before throwing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("writing " + path.string() + " failed");
    }
    png_init_io(png, file);
    // Three channels of 8 bits; the canvas's alpha is not saved.
    png_set_IHDR(png, info, static_cast<png_uint_32>(_width), static_cast<png_uint_32>(_height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(_width) * 3);
    // PNG rows run from top to bottom, as the pixels are stored, so nothing is flipped here.
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            glm::vec4 p = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
            // Clamped first, since a value outside 0 to 1 would not fit a byte, then rounded: 0.5
            // becomes 128.
            for (int c = 0; c < 3; ++c)
                row[static_cast<size_t>(x) * 3 + static_cast<size_t>(c)] =
                    static_cast<png_byte>(std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// On Linux /proc/self/exe is a link to the running program. The folder itself is created by
// WritePng.
std::filesystem::path PictureFolder() {
    // Beside the test program, wherever it is started from.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "text_pictures";
}

}  // namespace engine::test
