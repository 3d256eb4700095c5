#pragma once
// Textures and UI rectangles: pictures to and from Base64 text, readable and square copies, sprites
// over textures, alpha changes, and the overlap and world rectangle of UI rectangles.

#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

#include <string>
#include <string_view>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace foundation {

class TextureExtensions final {
public:
    // The texture's pixels (a render texture's drawn ones) as PNG, then standard Base64.
    static std::string ToBase64(const engine::Texture& texture);
    // Decodes the Base64 text and loads the picture (PNG or JPEG) into `texture`, which takes its
    // size. Throws CryptoError for text that is not Base64 and engine::ImageError for bytes that are
    // no picture; the texture is unchanged then.
    static engine::Texture& LoadFromBase64(engine::Texture& texture, std::string_view base64EncodedString);
    // A new readable texture of the same size and pixels, without mip levels.
    static engine::Ref<engine::Texture> TextureToTexture2D(const engine::Texture& texture);
    // The same for the largest square cut from the middle (the extra row or column goes to the top
    // and right).
    static engine::Ref<engine::Texture> TextureToSquareTexture2D(const engine::Texture& texture);
    // The whole texture, pivot in the middle, at the engine's pixels per unit.
    static engine::Ref<engine::Sprite> CreateSprite(const engine::Ref<engine::Texture>& texture);
    // A copy without mip levels; none for a missing or destroyed texture.
    static engine::Ref<engine::Texture> CreateTexture(const engine::Texture* texture);
    // A texture of the sprite's rectangle holding its pixels, with mip levels; none for a missing
    // or destroyed sprite.
    static engine::Ref<engine::Texture> CreateTexture(const engine::Sprite* sprite);
    // Every pixel's alpha becomes `alpha` (its low 8 bits) with its colour kept; a missing or
    // destroyed texture is left alone.
    static void SetTextureAlpha(engine::Texture* texture, int alpha);
};

// A rectangle in world units: its lower left corner and its size.
struct WorldRect {
    glm::vec2 position{0};
    glm::vec2 size{0};
    friend bool operator==(const WorldRect&, const WorldRect&) = default;
};

class RectTransformExtensions final {
public:
    // Whether the two rectangles' world boxes overlap; touching edges do not. Rotation is ignored:
    // the first corner is taken as the lower left, the third as the upper right.
    static bool IsOverlaps(const engine::RectTransform& rect, const engine::RectTransform& other);
    // Lower left world corner, and the size scaled by the world scale.
    static WorldRect GetWorldRect(const engine::RectTransform& rect);
    // The same for the transform's UI rectangle; throws std::bad_cast when its object has none.
    static WorldRect GetWorldRect(const engine::Transform& transform);
};

}  // namespace foundation
