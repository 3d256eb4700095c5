#pragma once
// Paints the traced part of a stroke into a shape's reveal texture. When a stroke starts, the discs
// of pixels around its samples are worked out once (a disc at samples at least half a radius
// apart); a finger move then paints only the discs between the last painted sample and the one
// nearest the finger, and sends only that rectangle to the GPU.
//
// Pixels where the reference is not fully opaque take the reference's own colour instead of
// white, so that the mask's half-alpha cut-off keeps the shape's soft edge and nothing outside it.

#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"

#include <glm/vec2.hpp>

#include <vector>

namespace games::tracing {

class Drawer final {
public:
    // `target` is the sprite over `texture`, the painted copy; `reference` the shape's pixels.
    Drawer(engine::Ref<engine::Sprite> target, engine::Ref<engine::Texture> texture, engine::Image reference,
           engine::Handle<engine::SceneObject> shapeTransform);

    // A new stroke: `radius` in pixels, `samples` in world units. The painted pixels stay.
    void ChangePath(int radius, const std::vector<glm::vec2>& samples);
    // Paints the stroke from the last painted sample up to the one nearest `point` (world); at the
    // stroke's end, through its last disc, which is always stamped.
    void Paint(glm::vec2 point);
    // The texture takes these pixels (premultiplied) and is sent whole.
    void SetPixels(const engine::Image& pixels);
    // Back to the reference's pixels.
    void ResetTexture() { SetPixels(_initColors); }

    // The world point in texture pixels, from the bottom left, halves rounded to even.
    glm::ivec2 WorldToPixel(glm::vec2 point) const;
    // The disc around `centre`, kept to the texture's columns.
    std::vector<glm::ivec2> Disc(glm::ivec2 centre, int radius) const;

    const std::vector<std::vector<glm::ivec2>>& PointsPixels() const noexcept { return _pointsPixels; }
    const engine::Image& CurrentColors() const noexcept { return _texture->Pixels(); }
    // Whether any pixel was painted or set since the painted copy was made: until then it shows
    // nothing.
    bool Painted() const noexcept { return _painted; }
    int LastDrawIndex() const noexcept { return _lastDrawIndex; }

private:
    std::vector<std::vector<glm::ivec2>> _pointsPixels;  // by sample index
    engine::Ref<engine::Sprite> _targetSprite;
    engine::Ref<engine::Texture> _texture;
    engine::Handle<engine::SceneObject> _shapeTransform;
    engine::Image _initColors;
    std::vector<bool> _errorPixels;
    int _spriteWidth = 0;
    int _radius = 0;
    int _radiusSqr = 0;
    int _lastDrawIndex = 0;
    bool _painted = false;
    std::vector<glm::ivec2> _currentPathPoints;
};

}  // namespace games::tracing
