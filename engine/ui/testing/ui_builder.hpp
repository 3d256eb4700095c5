#pragma once
// Building UI for tests in a few lines: rounded pictures, placed rectangles, tinted images and
// centred labels.

#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::testing {

// A white rounded rectangle, sliced at its corners, tinted by the image colour.
inline Ref<Sprite> RoundedSprite(int size = 64, int radius = 24) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float cx = std::clamp(x + 0.5f, float(radius), float(size - radius));
            float cy = std::clamp(y + 0.5f, float(radius), float(size - radius));
            float distance = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            auto alpha = static_cast<uint8_t>(std::clamp(radius - distance + 0.5f, 0.0f, 1.0f) * 255);
            image.Set(x, y, {alpha, alpha, alpha, alpha});
        }
    auto b = float(radius);
    return New<Sprite>(Texture::FromImage(std::move(image)), PixelRect{0, 0, size, size}, glm::vec2(0.5f),
                       PixelsPerUnit, SpriteBorder{b, b, b, b});
}

// The object's rectangle (added when missing) between its anchors, `size` beyond them, its pivot
// `position` from the anchors.
inline RectTransform& PlaceRect(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                                glm::vec2 size) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

// A plain or, given a rounded sprite, a rounded image of one colour.
inline UiImage& AddShape(SceneObject& object, glm::vec4 color, const Ref<Sprite>& rounded = {}) {
    auto& image = object.AddComponent<UiImage>();
    image.color = color;
    if (rounded) {
        image.sprite = rounded;
        image.type = SpriteDrawMode::Sliced;
    }
    return image;
}

// A centred label that takes no touches: filling `parent` when `box` is zero, else a box of that
// size `position` from the parent's centre.
inline UiText& AddLabel(Scene& scene, SceneObject& parent, const Ref<FontLibrary>& fonts, const std::string& font,
                        const std::string& text, float size, glm::vec4 color, glm::vec2 position = {0, 0},
                        glm::vec2 box = {0, 0}) {
    auto& object = scene.CreateObject("Label", &parent);
    if (box == glm::vec2(0))
        PlaceRect(object, {0, 0}, {1, 1}, position, {0, 0});
    else
        PlaceRect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    auto& label = object.AddComponent<UiText>(fonts);
    TextSettings settings;
    settings.font = font;
    settings.size = size;
    settings.color = color;
    settings.vertical = VerticalAlignment::Middle;
    settings.horizontal = HorizontalAlignment::Center;
    label.SetSettings(settings);
    label.SetText(text);
    label.raycastTarget = false;
    return label;
}

}  // namespace engine::testing
