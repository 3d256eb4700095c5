#pragma once
// Finger painting on a UI image: a disc-shaped brush of one colour on a transparent texture, and
// the QR code of a text, dark on white, for the parents' area to show a link to another device.

#include "engine/data/field_table.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class RectTransform;
class SceneObject;
class TypeRegistry;
class UiRawImage;
}  // namespace engine

namespace ui::tools {

class UIDrawer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<UIDrawer>& t);

    engine::Handle<engine::Canvas> _hostCanvas;            // its scale factor turns screen pixels into texture pixels
    engine::Handle<engine::SceneObject> _imageLeftCorner;  // at the image's lower left corner
    glm::vec4 _drawColor{0.18f, 0.16f, 0.35f, 1};
    int _brushRadius = 8;  // texture pixels
    engine::Handle<engine::UiRawImage> _rawImage;

    // Something has been painted.
    bool IsUserDrawn() const noexcept { return _isUserDrawn; }
    const engine::Ref<engine::Texture>& Texture() const noexcept { return _texture; }
    // Paints at a screen position (pixels from the bottom left), joining it to the open stroke.
    void PaintAt(glm::vec2 screen);
    // Ends the stroke: the next touch starts a new one.
    void EndStroke() { _lastDrawPosition.reset(); }

protected:
    void OnStarted() override;
    void Update(const engine::FrameTime& time) override;

private:
    void Stamp(glm::vec2 point);

    std::optional<glm::vec2> _lastDrawPosition;
    engine::Ref<engine::Texture> _texture;
    engine::Handle<engine::RectTransform> _rawImageRect;
    std::vector<glm::u8vec4> _pixelsColor;
    bool _isUserDrawn = false;
};

// Makes the drawer authorable in scenes and templates.
void RegisterDrawingTypes(engine::TypeRegistry& registry);

class QRCodeGenerator final {
public:
    static constexpr int Size = 256;
    // The quiet zone a reader needs around the code, in modules.
    static constexpr int QuietModules = 4;
    // Dark modules in the app's ink on opaque white, which every camera reads.
    static constexpr glm::u8vec4 DarkColor{46, 42, 90, 255};
    static constexpr glm::u8vec4 LightColor{255, 255, 255, 255};
    // A new 256 x 256 texture: the code with its quiet zone on a light square.
    // Throws std::invalid_argument when the text cannot be encoded.
    static engine::Ref<engine::Texture> GenerateQr(const std::string& text);
    // The same pixels, before they become a texture.
    static engine::Image QrImage(const std::string& text);
};

}  // namespace ui::tools
