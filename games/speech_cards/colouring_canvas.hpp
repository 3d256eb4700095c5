#pragma once
// The colouring reveal's pixels: the colour picture (the template) and the layer the brush uncovers
// it into, both row by row from the bottom row. A dab copies the template inside a round brush and
// counts each visible template pixel (alpha above 0.1) once, the first time it is uncovered, so the
// share coloured is kept without recounting; the hint finds the spot with most left to colour.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace games::speech_cards {

class ColouringCanvas final {
public:
    static constexpr float VisibleAlpha = 0.1f;
    static constexpr float FinishPercent = 90;
    static constexpr int SearchStep = 30;
    static constexpr int SampleStep = 3;
    static constexpr int MinimumUnpainted = 10;
    static constexpr float PixelsPerUnit = 100;

    ColouringCanvas() = default;
    // Throws std::invalid_argument when the pixels do not fill width x height.
    ColouringCanvas(int width, int height, std::vector<glm::vec4> templatePixels);

    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    int TotalTemplatePixels() const noexcept { return _totalTemplatePixels; }
    int DrawnPixels() const noexcept { return _drawnPixels; }
    const std::vector<glm::vec4>& ImagePixels() const noexcept { return _imagePixels; }
    const std::vector<glm::vec4>& TemplatePixels() const noexcept { return _templatePixels; }
    // The share uncovered has reached 90 %; never for a picture without visible pixels.
    bool IsComplete() const;

    // Uncovers the template within `radius` (rounded up) of the pixel, inside the picture.
    void DrawCircle(int cx, int cy, float radius);
    // The whole colour picture shows.
    void ShowAll();
    // Every third pixel within the circle that is still to colour.
    int QuickCountUnpaintedPixels(int cx, int cy, int radius) const;
    // The pixel, on the 30-pixel grid, with most left to colour around it (the first on ties,
    // lowest x then lowest y); (0, 0) when nothing is left.
    glm::ivec2 FindUnpaintedArea(float brushRadius) const;

    // Between world units and pixels for a layer centred at `layer`, at 100 pixels a unit; the
    // layer's scale and rotation are not taken into account. Halves round to even.
    glm::ivec2 WorldToPixel(glm::vec2 world, glm::vec2 layer) const;
    glm::vec2 PixelToWorld(glm::ivec2 pixel, glm::vec2 layer) const;

private:
    bool Unpainted(int x, int y) const;
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(_width) + x; }

    int _width = 0, _height = 0;
    std::vector<glm::vec4> _templatePixels;
    std::vector<glm::vec4> _imagePixels;
    int _totalTemplatePixels = 0;
    int _drawnPixels = 0;
};

}  // namespace games::speech_cards
