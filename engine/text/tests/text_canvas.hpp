#pragma once
// A tiny rasteriser that draws layouts the way the renderer's distance-field shader does, so that
// tests can look at their text.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/glyph_atlas.hpp"
#include "engine/text/text_layout.hpp"

namespace engine::test {

class TextCanvas {
public:
    TextCanvas(int width, int height, glm::vec4 paper);

    // Draws layout with its local origin at origin (pixels from the canvas's bottom left); its
    // colour glyphs only when their atlas is given.
    void Draw(const TextLayout& layout, const GlyphAtlas& atlas, glm::vec2 origin, int visibleCharacters = -1,
              const GlyphAtlas* colorAtlas = nullptr);
    // A frame of one pixel, to show boxes.
    void Frame(const TextRect& rect, glm::vec2 origin, glm::vec4 color);
    void Fill(const TextRect& rect, glm::vec2 origin, glm::vec4 color);

    glm::vec4 At(int x, int yFromBottom) const;
    void WritePng(const std::filesystem::path& path) const;

private:
    void Blend(int x, int yFromBottom, glm::vec4 color, float coverage);
    int _width;
    int _height;
    std::vector<glm::vec4> _pixels;  // row 0 at the top
};

// Where tests leave their pictures.
std::filesystem::path PictureFolder();

}  // namespace engine::test
