/*
 * Paints finger strokes into a texture and turns text into a QR picture. OnStarted makes the
 * texture and a pixel buffer of equal size; Update passes the pointer to PaintAt, which stamps
 * discs into the buffer and then rewrites the whole texture from it. Painting does nothing until
 * OnStarted has found an image. The QR functions share no state with the drawer.
 */
#include "ui/tools/ui_drawer.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

#include <qrencode.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace ui::tools {

void UIDrawer::Fields(engine::FieldTable<UIDrawer>& t) {
    t.Add("hostCanvas", &UIDrawer::_hostCanvas);
    t.Add("imageLeftCorner", &UIDrawer::_imageLeftCorner);
    t.Add("drawColor", &UIDrawer::_drawColor).AsColor();
    t.Add("brushRadius", &UIDrawer::_brushRadius);
    t.Add("rawImage", &UIDrawer::_rawImage);
}

void RegisterDrawingTypes(engine::TypeRegistry& registry) { registry.Add<UIDrawer>("UIDrawer"); }

void UIDrawer::OnStarted() {
    Component::OnStarted();
    auto* image = _rawImage.TryGet();
    if (image == nullptr) return;
    _rawImageRect = &image->Rect();
    glm::vec2 size = image->Rect().Rect().Size();
    // An image without extent still gets one pixel. The size is taken once, so a later change of
    // the rectangle does not alter the texture.
    int width = std::max(1, static_cast<int>(std::lround(size.x)));
    int height = std::max(1, static_cast<int>(std::lround(size.y)));
    _pixelsColor.assign(static_cast<size_t>(width) * height, glm::u8vec4(0));
    _texture = engine::Texture::FromImage(engine::Image(width, height), {.mipmaps = false});
    image->texture = _texture;
}

void UIDrawer::Update(const engine::FrameTime& time) {
    Component::Update(time);
    if (!engine::EventSystem::Exists()) return;
    const auto& pointers = engine::EventSystem::Current().Pointers();
    if (pointers.empty()) {
        // Lifting the last pointer ends the stroke. Leaving the image does not: on return, a line
        // joins the last painted point to the new one.
        EndStroke();
        return;
    }
    auto* rect = _rawImageRect.TryGet();
    if (rect == nullptr) return;
    glm::vec2 screen = pointers.begin()->second.position;
    glm::vec2 local = rect->WorldToLocal({screen, 0});
    const auto& box = rect->Rect();
    if (local.x < box.min.x || local.y < box.min.y || local.x >= box.max.x || local.y >= box.max.y) return;
    PaintAt(screen);
}

void UIDrawer::PaintAt(glm::vec2 screen) {
    if (!_texture) return;
    glm::vec2 corner =
        _imageLeftCorner.TryGet() ? glm::vec2(_imageLeftCorner->GetTransform().Position()) : glm::vec2(0);
    float scale = _hostCanvas.TryGet() ? _hostCanvas->ScaleFactor() : 1;
    if (scale == 0) scale = 1;
    // With the corner at (100, 50) and a scale of 2, the screen point (140, 90) becomes texture
    // point (20, 20).
    glm::vec2 point = (screen - corner) / scale;
    if (_lastDrawPosition) {
        glm::vec2 start = *_lastDrawPosition;
        glm::vec2 segment = point - start;
        float length = glm::length(segment);
        // Stamps every two pixels so that fast movement leaves no gaps: a length of 5 gives 0, 2
        // and 4, and the end is stamped below. A length of zero skips the loop, and with it the
        // division.
        for (float s = 0; s < length; s += 2) Stamp(start + segment / length * s);
    }
    Stamp(point);
    auto& pixels = _texture->EditPixels(engine::PixelRect{0, 0, _texture->Width(), _texture->Height()});
    auto colour = engine::Image::Premultiply(_drawColor);
    for (int y = 0; y < _texture->Height(); ++y)
        for (int x = 0; x < _texture->Width(); ++x) {
            auto pixel = _pixelsColor[static_cast<size_t>(x + y * _texture->Width())];
            // The buffer's alpha only tells painted from unpainted. All painted pixels take the
            // present colour, so changing _drawColor recolours earlier strokes at the next touch.
            pixels.Set(x, y, pixel.a != 0 ? colour : glm::u8vec4(0));
        }
    _lastDrawPosition = point;
    _isUserDrawn = true;
}

void UIDrawer::Stamp(glm::vec2 point) {
    int width = _texture->Width(), height = _texture->Height();
    auto x = static_cast<int>(point.x), y = static_cast<int>(point.y);
    int r = _brushRadius;
    glm::u8vec4 colour(glm::clamp(_drawColor, 0.0f, 1.0f) * 255.0f + 0.5f);
    for (int i = -r; i < r; ++i) {
        // Half the disc's height in this column, the root of r² - i². For radius 8 it is 8 at i =
        // 0, 3 at i = 7 and 0 at i = -8, which is skipped.
        auto j = static_cast<int>(std::floor(std::sqrt(static_cast<float>((r + i) * (r - i)))));
        if (j <= 0) continue;
        int column = x + i;
        // Clipped by column as well as by row, since an index past a row's end would land in the
        // next row.
        if (column < 0 || column >= width) continue;
        for (int row = y - j; row < y + j; ++row)
            if (row >= 0 && row < height) _pixelsColor[static_cast<size_t>(column + row * width)] = colour;
    }
}

engine::Image QRCodeGenerator::QrImage(const std::string& text) {
    // Version 0 lets the library choose the smallest code that fits. The pointer frees the code on
    // every way out, the throws included.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L),
                                                         &QRcode_free);
    if (!code) throw std::invalid_argument("The text cannot be encoded as a QR code");
    const int modules = code->width;
    const int span = modules + 2 * QuietModules;
    if (span > Size) throw std::invalid_argument("The text is too long for a QR code of this size");
    // Whole pixels a module, so that every module is as wide as the next; the code sits in the
    // middle of the light square, its quiet zone at least four modules wide.
    const int pixels = Size / span;
    // A code of 21 modules spans 29 with its quiet zone: 256 / 29 gives 8 pixels a module, and
    // (256 - 168) / 2 = 44 pixels of margin.
    const int origin = (Size - modules * pixels) / 2;
    engine::Image image(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            int column = (x - origin) / pixels;
            int row = (Size - 1 - y - origin) / pixels;  // image rows count from the bottom
            // The comparisons with origin are needed because integer division rounds toward zero:
            // one pixel before the code would otherwise count as column 0. Being tested first,
            // `inside` also keeps the data index in range.
            bool inside = x >= origin && Size - 1 - y >= origin && column < modules && row < modules;
            bool isDark = inside && (code->data[row * modules + column] & 1) != 0;
            image.Set(x, y, isDark ? DarkColor : LightColor);
        }
    return image;
}

engine::Ref<engine::Texture> QRCodeGenerator::GenerateQr(const std::string& text) {
    // No smoothing and no mipmaps, so the edges between modules stay sharp when the picture is
    // scaled.
    return engine::Texture::FromImage(QrImage(text), {.mipmaps = false, .smooth = false});
}

}  // namespace ui::tools
