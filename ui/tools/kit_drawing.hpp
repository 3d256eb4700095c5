#pragma once
// The kit's look for views built in code: the palette (each touchable colour with its darker
// shade), rounded shapes, and the small steps every view repeats: a child, its anchors, a filled
// image, a pill button with its shade, and a label shown through the localization module.

#include "engine/core/object.hpp"
#include "engine/text/font_library.hpp"
#include "services/localization/localization_system.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Selectable;
class Sprite;
class UiImage;
}  // namespace engine

namespace ui::tools {

class LocalizedText;

struct Swatch {
    glm::vec4 base;
    glm::vec4 shade;
    glm::vec4 text;
};

class KitDrawing final {
public:
    static constexpr glm::vec2 ReferenceResolution{1280, 720};
    static constexpr float ButtonShade = 6;  // canvas units of the darker rim under a button
    static constexpr float CardShade = 8;
    static constexpr float ScreenMargin = 24;  // canvas units between a card and the screen's edge

    static glm::vec4 Hex(uint32_t rgb, float alpha = 1);
    static const Swatch& Violet();  // the main choice
    static const Swatch& Coral();   // a destructive choice
    static const Swatch& Pale();    // a way out
    static glm::vec4 Ink();
    static glm::vec4 Paper();
    static glm::vec4 CardFace();
    static glm::vec4 CardRim();

    // A white rounded square sliced at its corners, tinted by the image's colour; radius and the
    // straight run between the corners in texture pixels (a run of 0 is a disc).
    static engine::Ref<engine::Sprite> RoundedSprite(int radius, int straight = 4);

    static engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name);
    static engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                        glm::vec2 position = {0, 0}, glm::vec2 size = {0, 0});
    static engine::UiImage& Fill(engine::SceneObject& object, glm::vec4 color,
                                 const engine::Ref<engine::Sprite>& sprite);
    // The button paints its face: its colour at rest, a shade darker pressed, faded when disabled.
    static void PaintButton(engine::Selectable& button, engine::UiImage& face, glm::vec4 color);
    // A clear area round a button, `grow` wider and higher than it, that takes its touches: a
    // fingertip's reach where the button's picture stays small.
    static engine::UiImage& Reach(engine::SceneObject& button, glm::vec2 grow);
    // A darker rim under a face that fill the object; returns the face.
    static engine::UiImage& RimmedFace(engine::SceneObject& object, const Swatch& swatch,
                                       const engine::Ref<engine::Sprite>& sprite);

    // A popup's root: its canvas above the windows, scaled from the reference size and fitted to
    // the screen, with the group that fades it.
    static void PopupRoot(engine::SceneObject& root, glm::ivec2 screenPixels);
    // The width of a card on that root: `wanted`, or less on a narrow screen, keeping the kit's margin.
    static float CardWidthOn(const engine::SceneObject& root, float wanted);
    // The ink over the whole parent, taking the touches around what stands on it.
    static engine::SceneObject& Dim(engine::SceneObject& parent);
    // A card of the kit's face on its rim, centred on the parent.
    static engine::SceneObject& Card(engine::SceneObject& parent, glm::vec2 size,
                                     const engine::Ref<engine::Sprite>& rounded);
    // The same card with its rim and face inside the object returned (as "CardShade" and "Face"),
    // so that a picture kept of the card holds its rim too and what stands on it lies above both.
    // A card of CardWithRim given another size, its face and rim with it.
    static void ResizeCardWithRim(engine::SceneObject& card, glm::vec2 size);
    static engine::SceneObject& CardWithRim(engine::SceneObject& parent, glm::vec2 size,
                                            const engine::Ref<engine::Sprite>& rounded);
    // A rimmed pill in the swatch's colours, painted by state.
    static engine::Button& PillButton(engine::SceneObject& parent, const std::string& name, const Swatch& swatch,
                                      const engine::Ref<engine::Sprite>& rounded);

    struct LabelStyle {
        float size = 30;
        glm::vec4 color{0, 0, 0, 1};
        bool bold = false;
        bool autoSize = false;
    };
    // A centred label showing `key` (empty: nothing until a key is set).
    static LocalizedText& Label(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts,
                                const std::shared_ptr<services::localization::ILocalizationSystem>& texts,
                                const LabelStyle& style, const std::string& key = "");
};

}  // namespace ui::tools
