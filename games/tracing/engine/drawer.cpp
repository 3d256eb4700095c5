/*
 * Turns finger positions into painted pixels of a texture that reveals a shape. ChangePath
 * converts a stroke's samples to pixels and stores a disc of pixels by sample index; Paint finds
 * the sample nearest the finger and writes the stored discs from the last mark up to it. The mark
 * is what ties successive moves together, so ChangePath has to run before Paint, which does
 * nothing without a path.
 */
#include "games/tracing/engine/drawer.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace games::tracing {
namespace {

constexpr glm::u8vec4 White{255, 255, 255, 255};

}  // namespace

Drawer::Drawer(engine::Ref<engine::Sprite> target, engine::Ref<engine::Texture> texture, engine::Image reference,
               engine::Handle<engine::SceneObject> shapeTransform)
    : _targetSprite(std::move(target)),
      _texture(std::move(texture)),
      _shapeTransform(std::move(shapeTransform)),
      _initColors(std::move(reference)) {
    // The parameters have been moved from by now, so the checks must read the members.
    if (!_targetSprite || !_texture) throw std::invalid_argument("A drawer needs its sprite and texture");
    if (_initColors.Size() != _texture->Size())
        throw std::invalid_argument("A drawer's reference must be as large as its texture");
    _spriteWidth = _targetSprite->Rect().width;
    // One flag per reference pixel, row by row, set where alpha is below 255; Paint looks it up by
    // the same row-major index.
    _errorPixels.resize(static_cast<size_t>(_initColors.Width()) * _initColors.Height());
    for (int y = 0; y < _initColors.Height(); ++y)
        for (int x = 0; x < _initColors.Width(); ++x)
            _errorPixels[static_cast<size_t>(y) * _initColors.Width() + x] = _initColors.At(x, y).a < 255;
}

// The pivot is a fraction of the sprite's size, so the product is the pixel of the local origin.
// With a 400 by 560 sprite, pivot (0.5, 0.5) and 100 pixels a unit, local (1.5, 2.5) gives (350,
// 530). Without a shape transform the point counts as local already.
glm::ivec2 Drawer::WorldToPixel(glm::vec2 point) const {
    glm::vec3 local(point, 0);
    if (auto* shape = _shapeTransform.TryGet()) local = shape->GetTransform().InverseTransformPoint({point, 0});
    auto rect = _targetSprite->Rect();
    glm::vec2 origin = _targetSprite->Pivot() * glm::vec2(rect.width, rect.height);
    float scale = _targetSprite->PixelsPerUnit();
    return {static_cast<int>(std::nearbyint(origin.x + local.x * scale)),
            static_cast<int>(std::nearbyint(origin.y + local.y * scale))};
}

// Built column by column: at offset i the half height is the square root of radius² - i², cut to
// an integer. Radius 5 at i = 3 gives j = 4, rows -4 to 3. Rows are not clipped here; Paint drops
// those outside the image.
std::vector<glm::ivec2> Drawer::Disc(glm::ivec2 centre, int radius) const {
    std::vector<glm::ivec2> pixels;
    for (int i = -radius; i < radius; ++i) {
        int j = static_cast<int>(std::sqrt(static_cast<float>(radius * radius - i * i)));
        if (j <= 0) continue;
        int x = centre.x + i;
        // Paint tests only the index y * width + x, where x = -1 would pass as the last pixel of
        // the row before, so stray columns must go here.
        if (x < 0 || x > _spriteWidth - 1) continue;
        for (int y = -j; y < j; ++y) pixels.emplace_back(x, centre.y + y);
    }
    return pixels;
}

void Drawer::ChangePath(int radius, const std::vector<glm::vec2>& samples) {
    _pointsPixels.clear();
    _currentPathPoints.clear();
    _currentPathPoints.reserve(samples.size());
    for (auto sample : samples) _currentPathPoints.push_back(WorldToPixel(sample));
    _lastDrawIndex = 0;
    _radius = radius;
    _radiusSqr = radius * radius;
    glm::ivec2 last(INT_MAX, INT_MAX);
    _pointsPixels.resize(_currentPathPoints.size());
    for (size_t k = 0; k < _currentPathPoints.size(); ++k) {
        glm::ivec2 p = _currentPathPoints[k];
        // Far apart in 64 bits, so that the first sample never overflows against the sentinel.
        double dx = static_cast<double>(p.x) - last.x, dy = static_cast<double>(p.y) - last.y;
        // Measured from the last stamped sample, not the previous one, so short steps add up until
        // one is far enough. Radius 16 asks for 8 pixels; skipped samples keep an empty list, so
        // indexes still match the samples.
        if (std::sqrt(dx * dx + dy * dy) < static_cast<double>(radius / 2)) continue;
        _pointsPixels[k] = Disc(p, radius);
        last = p;
    }
    // The stroke's end is stamped whatever the spacing, for its round cap.
    if (!_pointsPixels.empty() && _pointsPixels.back().empty())
        _pointsPixels.back() = Disc(_currentPathPoints.back(), radius);
}

void Drawer::Paint(glm::vec2 point) {
    if (_currentPathPoints.empty()) return;
    glm::ivec2 p = WorldToPixel(point);
    size_t nearest = 0;
    int64_t best = INT64_MAX;
    for (size_t k = 0; k < _currentPathPoints.size(); ++k) {
        glm::i64vec2 d = glm::i64vec2(_currentPathPoints[k]) - glm::i64vec2(p);
        int64_t distance = d.x * d.x + d.y * d.y;
        if (distance <= best) {
            best = distance;
            nearest = k;
        }
    }
    // Samples that share a pixel count as the first of them: for pixels A, B, B, C with the finger
    // on B, nearest is 2 but end is 1.
    auto first = std::find(_currentPathPoints.begin(), _currentPathPoints.end(), _currentPathPoints[nearest]);
    int end = static_cast<int>(first - _currentPathPoints.begin());

    // With the mark at 10 and the finger back at sample 6, the loops below cover nothing; a later
    // move to 12 paints 6 to 11.
    int from = _lastDrawIndex;
    // Moving back only moves the mark, so that going forward again paints that part anew.
    _lastDrawIndex = end;
    // At the stroke's end its last disc is painted too: the cap the track shows there.
    if (_currentPathPoints[nearest] == _currentPathPoints.back()) end = static_cast<int>(_currentPathPoints.size());
    int width = _spriteWidth, height = _initColors.Height();
    int64_t pixelCount = static_cast<int64_t>(_initColors.Width()) * height;
    auto inside = [&](glm::ivec2 pixel) {
        // For a 400 by 560 image the count is 224000: row 560 starts at exactly that index and
        // falls out, and row -1 gives negative indexes.
        int64_t index = static_cast<int64_t>(width) * pixel.y + pixel.x;
        return index >= 0 && index < pixelCount;
    };
    // Starting inverted, the corners stay so when no pixel is inside, and Paint then returns
    // before editing the texture or setting _painted.
    glm::ivec2 low(INT_MAX), high(INT_MIN);
    for (int k = from; k < end; ++k)
        for (auto pixel : _pointsPixels[static_cast<size_t>(k)])
            if (inside(pixel)) {
                low = glm::min(low, pixel);
                high = glm::max(high, pixel);
            }
    if (low.x > high.x) return;
    _painted = true;
    // Both corners are inclusive, hence the + 1: columns 10 to 14 are 5 wide. The rectangle must
    // be known before the edit begins, which is why the discs are walked twice.
    auto& pixels = _texture->EditPixels({low.x, low.y, high.x - low.x + 1, high.y - low.y + 1});
    int imageWidth = _initColors.Width();
    for (int k = from; k < end; ++k)
        for (auto pixel : _pointsPixels[static_cast<size_t>(k)]) {
            if (!inside(pixel)) continue;
            int64_t index = static_cast<int64_t>(width) * pixel.y + pixel.x;
            int x = static_cast<int>(index % imageWidth), y = static_cast<int>(index / imageWidth);
            // Overlapping discs may write a pixel repeatedly; its colour depends only on its
            // place, so the result is the same.
            pixels.Set(x, y, _errorPixels[static_cast<size_t>(index)] ? _initColors.At(x, y) : White);
        }
}

// The stroke's mark is left alone, so after a reset Paint goes on from the last index until
// ChangePath puts it back to 0.
void Drawer::SetPixels(const engine::Image& pixels) {
    auto& target = _texture->EditPixels(_texture->Pixels().Bounds());
    target = pixels;
    _painted = true;
}

}  // namespace games::tracing
