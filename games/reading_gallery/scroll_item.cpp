/*
 * Binds a tile's parts and fills them for one strip of a picture. The parts must be bound, through
 * the field table or SetParts, before SetData or the getters run, as these use the handles
 * unchecked; only the side hider may be missing.
 */
#include "games/reading_gallery/scroll_item.hpp"

#include "engine/data/field_table.hpp"
#include "engine/ui/rect_transform.hpp"

namespace games::reading_gallery {

void ScrollItem::Fields(engine::FieldTable<ScrollItem>& t) {
    t.Add("backgroundImage", &ScrollItem::_backgroundImage).Required();
    t.Add("image", &ScrollItem::_image).Required();
    t.Add("text", &ScrollItem::_text).Required();
    t.Add("sideHider", &ScrollItem::_sideHider);
}

void ScrollItem::SetParts(engine::UiImage& background, engine::UiRawImage& image, engine::UiText& text,
                          engine::UiImage* sideHider) {
    _backgroundImage = &background;
    _image = &image;
    _text = &text;
    _sideHider = sideHider;
}

void ScrollItem::SetData(engine::Ref<engine::Texture> strip, glm::vec4 backgroundColor, glm::vec4 fontColor,
                         const std::string& letter, enum ScrollItemType type) {
    // Read before the move below, which leaves the strip empty; a null strip is not accepted.
    const glm::vec2 size = strip->Size();
    _image->texture = std::move(strip);
    _image->Rect().SetSizeDelta(size);
    _text->SetText(letter);
    _text->color = fontColor;
    _backgroundImage->color = backgroundColor;
    // The hider takes the tile's own colour, so the two must change together.
    if (_sideHider) _sideHider->color = backgroundColor;
    ScrollItemType = type;
}

engine::Transform& ScrollItem::TextHolder() const { return _text->GetTransform(); }

const engine::Ref<engine::Texture>& ScrollItem::Strip() const { return _image->texture; }

}  // namespace games::reading_gallery
