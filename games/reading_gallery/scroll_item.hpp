#pragma once
// One tile of a gallery column: a strip of a word's picture at its pixel size on the word's tile
// colour, with the word's letter at the column's place, and the picture it belongs to.

#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "games/reading_gallery/reading_gallery_enums.hpp"

#include <glm/glm.hpp>

#include <string>

namespace games::reading_gallery {

class ScrollItem final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ScrollItem>& t);

    void SetParts(engine::UiImage& background, engine::UiRawImage& image, engine::UiText& text,
                  engine::UiImage* sideHider = nullptr);
    void SetData(engine::Ref<engine::Texture> strip, glm::vec4 backgroundColor, glm::vec4 fontColor,
                 const std::string& letter, ScrollItemType type);

    engine::Transform& TextHolder() const;
    // The strip shown; none before the tile's row is cut.
    const engine::Ref<engine::Texture>& Strip() const;
    engine::UiText& Letter() const { return *_text; }

    ScrollItemType ScrollItemType = ScrollItemType::None;

private:
    engine::Handle<engine::UiImage> _backgroundImage;
    engine::Handle<engine::UiRawImage> _image;
    engine::Handle<engine::UiText> _text;
    engine::Handle<engine::UiImage> _sideHider;
};

}  // namespace games::reading_gallery
