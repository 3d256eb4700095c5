/*
 * Keeps two pixel arrays of one size and a running count of uncovered pixels, which DrawCircle
 * raises and IsComplete compares with the total taken at construction. Unpainted is the one test
 * behind both the counting and the hint's search, so they agree on what is left to colour.
 */
#include "games/speech_cards/colouring_canvas.hpp"

#include <cmath>
#include <stdexcept>

namespace games::speech_cards {

ColouringCanvas::ColouringCanvas(int width, int height, std::vector<glm::vec4> templatePixels)
    : _width(width), _height(height), _templatePixels(std::move(templatePixels)) {
    // The signs are checked before the casts: as size_t, -2 x -3 would wrap round to 6 and accept
    // six pixels.
    if (width < 0 || height < 0 || _templatePixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("The colour picture's pixels do not fill its size");
    _imagePixels.assign(_templatePixels.size(), glm::vec4(0));
    for (const auto& pixel : _templatePixels)
        if (pixel.a > VisibleAlpha) ++_totalTemplatePixels;
}

bool ColouringCanvas::IsComplete() const {
    // The total is tested first, so an empty picture never divides by zero. Of 200 visible pixels,
    // 190 (95 %) complete it and 170 (85 %) do not.
    return _totalTemplatePixels > 0 &&
           static_cast<double>(_drawnPixels) / static_cast<double>(_totalTemplatePixels) * 100.0 >= FinishPercent;
}

bool ColouringCanvas::Unpainted(int x, int y) const {
    const size_t at = Index(x, y);
    return _imagePixels[at].a < VisibleAlpha && _templatePixels[at].a > VisibleAlpha;
}

void ColouringCanvas::DrawCircle(int cx, int cy, float radius) {
    const int r = static_cast<int>(std::ceil(radius));
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i) {
            const int x = cx + i, y = cy + j;
            if (i * i + j * j > r * r || x < 0 || y < 0 || x >= _width || y >= _height) continue;
            // Tested before the copy below, which would make the pixel look painted and leave it
            // uncounted.
            if (Unpainted(x, y)) ++_drawnPixels;
            _imagePixels[Index(x, y)] = _templatePixels[Index(x, y)];
        }
}

// The drawn count stays as it was. No pixel is unpainted afterwards, so later dabs add nothing to
// it.
void ColouringCanvas::ShowAll() { _imagePixels = _templatePixels; }

int ColouringCanvas::QuickCountUnpaintedPixels(int cx, int cy, int radius) const {
    int count = 0;
    // Counts samples, about one for every nine pixels: radius 10 tries offsets -10, -7 and so on
    // up to 8.
    for (int j = -radius; j <= radius; j += SampleStep)
        for (int i = -radius; i <= radius; i += SampleStep) {
            const int x = cx + i, y = cy + j;
            if (i * i + j * j > radius * radius || x < 0 || y < 0 || x >= _width || y >= _height) continue;
            if (Unpainted(x, y)) ++count;
        }
    return count;
}

glm::ivec2 ColouringCanvas::FindUnpaintedArea(float brushRadius) const {
    const int radius = static_cast<int>(std::ceil(brushRadius));
    glm::ivec2 best{0, 0};
    int bestCount = 0;
    for (int x = 0; x < _width; x += SearchStep)
        for (int y = 0; y < _height; y += SearchStep) {
            if (!Unpainted(x, y)) continue;
            const int count = QuickCountUnpaintedPixels(x, y, radius);
            // A spot needs at least 11 samples, so small remains also end in (0, 0).
            if (count > MinimumUnpainted && count > bestCount) {
                bestCount = count;
                best = {x, y};
            }
        }
    return best;
}

glm::ivec2 ColouringCanvas::WorldToPixel(glm::vec2 world, glm::vec2 layer) const {
    // The halves are whole numbers, as in PixelToWorld, so the two agree on the centre. In a
    // picture 200 wide, 0.5 units right of the layer is pixel 50 + 100 = 150.
    const glm::vec2 pixel = (world - layer) * PixelsPerUnit + glm::vec2(_width / 2, _height / 2);
    return {static_cast<int>(std::nearbyint(pixel.x)), static_cast<int>(std::nearbyint(pixel.y))};
}

glm::vec2 ColouringCanvas::PixelToWorld(glm::ivec2 pixel, glm::vec2 layer) const {
    return glm::vec2(pixel - glm::ivec2(_width / 2, _height / 2)) / PixelsPerUnit + layer;
}

}  // namespace games::speech_cards
