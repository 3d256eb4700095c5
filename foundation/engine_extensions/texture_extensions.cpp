/*
 * Copies, crops and rewrites texture pixels on the CPU and measures UI rectangles in world units.
 * Copies start from one read step that handles plain and render textures alike, may pass through a
 * cut, and end in a new texture, so the source is left as it was. Loading from Base64 and changing
 * the alpha are the exceptions: they work on the caller's texture in place.
 */
#include "foundation/engine_extensions/texture_extensions.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/crypto/string_encryptor.hpp"

#include <algorithm>
#include <typeinfo>

namespace foundation {
namespace {

bool Usable(const engine::Object* object) noexcept { return object != nullptr && !object->IsDestroyed(); }

// What the texture shows: a copy of its pixels, or a render texture's drawn ones. A texture that
// keeps only its GPU copy stays so.
engine::Image ReadBack(const engine::Texture& texture) {
    // A render texture is also a Texture, so it has to be picked out before the general path.
    if (const auto* target = dynamic_cast<const engine::RenderTexture*>(&texture)) return target->ReadPixels();
    return texture.CopyPixels();
}

// The rectangle must lie within the image, as it is not clipped here. Row and column 0 of the
// result are the rectangle's own first ones.
engine::Image Cut(const engine::Image& image, const engine::PixelRect& rect) {
    engine::Image cut(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) cut.Set(x, y, image.At(rect.x + x, rect.y + y));
    return cut;
}

// Shared by the plain and square copies; the copy from a sprite leaves it out and takes the
// default options.
constexpr engine::TextureOptions Readable{.mipmaps = false, .smooth = true};

}  // namespace

std::string TextureExtensions::ToBase64(const engine::Texture& texture) {
    return StringEncryptor::EncodeBase64(ReadBack(texture).EncodePng());
}

engine::Texture& TextureExtensions::LoadFromBase64(engine::Texture& texture, std::string_view base64EncodedString) {
    auto bytes = StringEncryptor::DecodeBase64(base64EncodedString);
    // Decoding finishes before Replace is entered, so an exception from either step leaves the
    // texture untouched.
    texture.Replace(engine::Image::Decode(bytes, "a Base64 picture"));
    return texture;
}

engine::Ref<engine::Texture> TextureExtensions::TextureToTexture2D(const engine::Texture& texture) {
    return engine::Texture::FromImage(ReadBack(texture), Readable);
}

engine::Ref<engine::Texture> TextureExtensions::TextureToSquareTexture2D(const engine::Texture& texture) {
    auto pixels = ReadBack(texture);
    int side = std::min(pixels.Width(), pixels.Height());
    // A picture that is already square needs no cut, so its pixels are moved on without a second
    // copy.
    if (pixels.Width() == pixels.Height()) return engine::Texture::FromImage(std::move(pixels), Readable);
    // The halves round down: 5 x 2 gives side 2 and offset (5 - 2) / 2 = 1, leaving one column on
    // the left and two on the right.
    return engine::Texture::FromImage(
        Cut(pixels, {(pixels.Width() - side) / 2, (pixels.Height() - side) / 2, side, side}), Readable);
}

engine::Ref<engine::Sprite> TextureExtensions::CreateSprite(const engine::Ref<engine::Texture>& texture) {
    return engine::Sprite::Whole(texture, {0.5f, 0.5f}, engine::PixelsPerUnit);
}

engine::Ref<engine::Texture> TextureExtensions::CreateTexture(const engine::Texture* texture) {
    if (!Usable(texture)) return {};
    return engine::Texture::FromImage(ReadBack(*texture), Readable);
}

engine::Ref<engine::Texture> TextureExtensions::CreateTexture(const engine::Sprite* sprite) {
    // The sprite is tested first, since its source texture can only be asked for on a live sprite.
    if (!Usable(sprite) || !Usable(sprite->SourceTexture().Raw())) return {};
    return engine::Texture::FromImage(Cut(ReadBack(*sprite->SourceTexture()), sprite->Rect()));
}

void TextureExtensions::SetTextureAlpha(engine::Texture* texture, int alpha) {
    if (!Usable(texture)) return;
    auto wanted = static_cast<uint8_t>(alpha & 0xFF);
    // Asking for the full bounds marks the whole picture as changed, so all of it is sent to the
    // GPU.
    engine::Image& pixels = texture->EditPixels(texture->Pixels().Bounds());
    auto bytes = pixels.Bytes();
    // Pixels are kept premultiplied: the straight colour is taken out and multiplied anew.
    for (size_t at = 0; at + 3 < bytes.size(); at += 4) {
        unsigned old = bytes[at + 3];
        for (size_t c = 0; c < 3; ++c) {
            // Adding old / 2 rounds to the nearest: a stored 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. A pixel with alpha 0 has no colour left to recover and becomes black,
            // which also avoids dividing by 0. The cap keeps a byte larger than its alpha within
            // range.
            unsigned straight = old == 0 ? 0 : std::min(255u, (bytes[at + c] * 255u + old / 2) / old);
            // Adding 127 rounds to the nearest here too: 128 at a wanted alpha of 128 gives (16384
            // + 127) / 255 = 64.
            bytes[at + c] = static_cast<uint8_t>((straight * wanted + 127u) / 255u);
        }
        // The alpha is written last, as the three colour bytes need the old value.
        bytes[at + 3] = wanted;
    }
}

bool RectTransformExtensions::IsOverlaps(const engine::RectTransform& rect, const engine::RectTransform& other) {
    auto a = rect.WorldCorners();
    auto b = other.WorldCorners();
    // The boxes must overlap in x and in y. The comparisons are strict, so spans of -1 to 1 and 1
    // to 3 don't overlap.
    return a[0].x < b[2].x && a[2].x > b[0].x && a[2].y > b[0].y && a[0].y < b[2].y;
}

WorldRect RectTransformExtensions::GetWorldRect(const engine::RectTransform& rect) {
    auto corners = rect.WorldCorners();
    glm::vec3 scale = rect.Owner().GetTransform().LossyScale();
    // The corner is already in world units, but the size is the rectangle's own and still needs
    // the scale: 2 x 1 under (2, 3) becomes 4 x 3.
    return {glm::vec2(corners[0]), rect.Rect().Size() * glm::vec2(scale)};
}

WorldRect RectTransformExtensions::GetWorldRect(const engine::Transform& transform) {
    const auto* rect = transform.Owner().GetComponent<engine::RectTransform>();
    if (!rect) throw std::bad_cast();
    return GetWorldRect(*rect);
}

}  // namespace foundation
