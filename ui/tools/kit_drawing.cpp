/*
 * Builds interface pieces in code out of three small steps: create a child, anchor it, give it an
 * image. Cards, buttons and dims are combinations of these, and their creation order matters
 * because later siblings are drawn over earlier ones. A popup starts with its root, whose fitted
 * canvas supplies the width that cards are limited by. Apart from the constant swatches nothing is
 * kept between calls; the objects belong to the scene they are created in.
 */
#include "ui/tools/kit_drawing.hpp"

#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>
#include <cmath>

namespace ui::tools {

glm::vec4 KitDrawing::Hex(uint32_t rgb, float alpha) {
    // Reads red, green and blue from the low 24 bits and ignores the rest: 0xFF7A6B gives about
    // 1.0, 0.478 and 0.42.
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

const Swatch& KitDrawing::Violet() {
    static const Swatch swatch{Hex(0x9B7BFF), Hex(0x7557DB), Hex(0xFFFFFF)};
    return swatch;
}
// Ink on the coral, 5.2:1, where white stood 2.5:1.
const Swatch& KitDrawing::Coral() {
    // The text colour repeats the value of Ink(), so a change to one has to be made in the other
    // too.
    static const Swatch swatch{Hex(0xFF7A6B), Hex(0xE0574B), Hex(0x2E2A5A)};
    return swatch;
}
const Swatch& KitDrawing::Pale() {
    // The text colour repeats Violet's shade as a literal; the two do not follow each other.
    static const Swatch swatch{Hex(0xE6DEFF), Hex(0xC9BBF7), Hex(0x7557DB)};
    return swatch;
}
glm::vec4 KitDrawing::Ink() { return Hex(0x2E2A5A); }
glm::vec4 KitDrawing::Paper() { return Hex(0xFFF9EC); }
glm::vec4 KitDrawing::CardFace() { return Hex(0xFFFDF7); }
glm::vec4 KitDrawing::CardRim() { return Hex(0xE9DFC9); }

// Draws the shape pixel by pixel from its distance to the corner arcs. Radius 16 with a straight
// run of 4 gives a 36 pixel square whose borders of 16 leave the 4 pixel middle to stretch.
engine::Ref<engine::Sprite> KitDrawing::RoundedSprite(int radius, int straight) {
    const int size = radius * 2 + straight;
    engine::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // How far the pixel's centre lies outside the inner square, along each axis. It is 0
            // along the straight run, so only the corners are measured diagonally.
            float dx = std::max({radius - (x + 0.5f), (x + 0.5f) - (size - radius), 0.0f});
            float dy = std::max({radius - (y + 0.5f), (y + 0.5f) - (size - radius), 0.0f});
            // The added half pixel softens the edge over one pixel. With radius 16, the corner
            // pixel (0, 0) is about 21.9 from the arc's centre and gets 0, while (0, 16) is 15.5
            // away and gets 1.
            float coverage = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            auto alpha = static_cast<uint8_t>(coverage * 255);
            // The colour channels carry the coverage as well as alpha does, which is white in
            // premultiplied form.
            image.Set(x, y, {alpha, alpha, alpha, alpha});
        }
    auto border = static_cast<float>(radius);
    return engine::New<engine::Sprite>(engine::Texture::FromImage(std::move(image)),
                                       engine::PixelRect{0, 0, size, size}, glm::vec2(0.5f), engine::PixelsPerUnit,
                                       engine::SpriteBorder{border, border, border, border});
}

engine::SceneObject& KitDrawing::Child(engine::SceneObject& parent, const std::string& name) {
    return parent.GetScene().CreateObject(name, &parent);
}

// Reuses a RectTransform that is already there, so an object can be placed again. Where the
// anchors are apart, `size` is added to the anchored span instead of being the size itself: {0, 0}
// fills the parent exactly.
engine::RectTransform& KitDrawing::Place(engine::SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                         glm::vec2 position, glm::vec2 size) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

engine::UiImage& KitDrawing::Fill(engine::SceneObject& object, glm::vec4 color,
                                  const engine::Ref<engine::Sprite>& sprite) {
    // A new image is added on every call, so call this once per object.
    auto& image = object.AddComponent<engine::UiImage>();
    image.color = color;
    if (sprite) {
        image.sprite = sprite;
        // Slicing keeps the corners at their own size while the middle stretches. Without a sprite
        // the image keeps its default type.
        image.type = engine::SpriteDrawMode::Sliced;
    }
    return image;
}

engine::UiImage& KitDrawing::Reach(engine::SceneObject& button, glm::vec2 grow) {
    auto& reach = Child(button, "Reach");
    // `grow` is the total added to the button's size, not an amount per side.
    Place(reach, {0, 0}, {1, 1}, {0, 0}, grow);
    // Fully transparent, but raycastTarget is left alone here, unlike on the rims, because this
    // image is there to be touched.
    return Fill(reach, Hex(0xFFFFFF, 0), nullptr);
}

void KitDrawing::PaintButton(engine::Selectable& button, engine::UiImage& face, glm::vec4 color) {
    constexpr float PressedShade = 0.88f;
    button.targetGraphic = &face;
    button.colors.normal = button.colors.highlighted = button.colors.selected = color;
    // Only the colour is darkened, so 1.0 becomes 0.88; alpha is set to 1 whatever the given
    // colour had.
    button.colors.pressed = {glm::vec3(color) * PressedShade, 1};
    button.colors.disabled = {glm::vec3(color), 0.5f};
    face.color = color;
}

engine::UiImage& KitDrawing::RimmedFace(engine::SceneObject& object, const Swatch& swatch,
                                        const engine::Ref<engine::Sprite>& sprite) {
    // Rim and face are both ButtonShade shorter than the object and shifted half of it in opposite
    // directions. In an object 60 high each is 54 high, the face reaching the top and the rim the
    // bottom, so 6 units of rim show below the face.
    auto& rim = Child(object, "Shade");
    Place(rim, {0, 0}, {1, 1}, {0, -ButtonShade / 2}, {0, -ButtonShade});
    Fill(rim, swatch.shade, sprite).raycastTarget = false;
    auto& face = Child(object, "Face");
    Place(face, {0, 0}, {1, 1}, {0, ButtonShade / 2}, {0, -ButtonShade});
    return Fill(face, swatch.base, sprite);
}

void KitDrawing::PopupRoot(engine::SceneObject& root, glm::ivec2 screenPixels) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = 100;  // above the windows, as every popup
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = ReferenceResolution;
    // Comes after the scaler has its reference resolution, because the fit is made against it.
    canvas.Fit(screenPixels);
    root.AddComponent<engine::CanvasGroup>();
}

float KitDrawing::CardWidthOn(const engine::SceneObject& root, float wanted) {
    const auto* rect = root.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return wanted;
    // On a root 400 wide a wanted 600 becomes 352, after 24 is taken from each side. A root
    // narrower than both margins gives 0, not a negative width. The root must be fitted before
    // this is asked.
    return std::max(0.0f, std::min(wanted, rect->Rect().Size().x - 2 * ScreenMargin));
}

engine::SceneObject& KitDrawing::Dim(engine::SceneObject& parent) {
    auto& dim = Child(parent, "Dim");
    Place(dim, {0, 0}, {1, 1});
    auto ink = Ink();
    Fill(dim, {ink.r, ink.g, ink.b, 0.55f}, nullptr);
    return dim;
}

engine::SceneObject& KitDrawing::Card(engine::SceneObject& parent, glm::vec2 size,
                                      const engine::Ref<engine::Sprite>& rounded) {
    // Created before the card so that it lies behind it, and lowered by CardShade so that a strip
    // shows along the bottom.
    auto& shade = Child(parent, "CardShade");
    Place(shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -CardShade}, size);
    Fill(shade, CardRim(), rounded).raycastTarget = false;
    auto& card = Child(parent, "Card");
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Fill(card, CardFace(), rounded);
    return card;
}

engine::SceneObject& KitDrawing::CardWithRim(engine::SceneObject& parent, glm::vec2 size,
                                             const engine::Ref<engine::Sprite>& rounded) {
    auto& card = Child(parent, "Card");
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    // Card names its face "Card"; the new name keeps it apart from the outer object and is the one
    // ResizeCardWithRim looks up.
    Card(card, size, rounded).SetName("Face");
    return card;
}

void KitDrawing::ResizeCardWithRim(engine::SceneObject& card, glm::vec2 size) {
    // The rim and face are anchored to the centre with sizes of their own, so resizing the outer
    // object alone would leave them as they were. A part that is not found is skipped.
    for (auto* part : {&card, card.Find("CardShade"), card.Find("Face")})
        if (auto* rect = part ? part->GetComponent<engine::RectTransform>() : nullptr) rect->SetSizeDelta(size);
}

engine::Button& KitDrawing::PillButton(engine::SceneObject& parent, const std::string& name, const Swatch& swatch,
                                       const engine::Ref<engine::Sprite>& rounded) {
    auto& object = Child(parent, name);
    // No position or size is given here; the caller places the returned button's object, and the
    // stretched rim and face follow.
    object.AddComponent<engine::RectTransform>();
    auto& face = RimmedFace(object, swatch, rounded);
    auto& button = object.AddComponent<engine::Button>();
    PaintButton(button, face, swatch.base);
    return button;
}

LocalizedText& KitDrawing::Label(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts,
                                 const std::shared_ptr<services::localization::ILocalizationSystem>& texts,
                                 const LabelStyle& style, const std::string& key) {
    auto& text = object.AddComponent<engine::UiText>(fonts);
    engine::TextSettings settings;
    settings.font = std::string(LocalizedText::DefaultFamily);
    settings.size = style.size;
    settings.color = style.color;
    settings.horizontal = engine::HorizontalAlignment::Center;
    settings.vertical = engine::VerticalAlignment::Middle;
    settings.autoSize = style.autoSize;
    // With autoSize on, the text can shrink but not outgrow the style: a size of 30 ranges from 18
    // to 30.
    settings.maxSize = style.size;
    settings.minSize = style.size * 0.6f;
    text.SetSettings(settings);
    if (style.bold) text.SetText("<b></b>");  // bold in every language but Arabic
    // Lets touches pass to what is beneath, such as the button the label stands on.
    text.raycastTarget = false;
    auto& localized = object.AddComponent<LocalizedText>();
    localized.key = key;
    localized.Construct(texts);
    return localized;
}

}  // namespace ui::tools
