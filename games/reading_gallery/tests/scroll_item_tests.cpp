// A tile takes its strip at the strip's pixel size, its word's colours and letter, and its picture.

#include "engine/text/font_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/reading_gallery/scroll_item.hpp"

#include <gtest/gtest.h>

namespace games::reading_gallery {
namespace {

class ScrollItemTest : public games::testing::DrawnSceneTest {};

// Builds a tile by hand from a background, a strip, a letter and a side hider, gives it data once
// and reads back what each part took.
TEST_F(ScrollItemTest, ATileShowsItsStripColoursAndLetter) {
    auto& canvas = AddOverlayCanvas();
    auto& tile = Create("Tile", &canvas.Owner());
    tile.AddComponent<engine::RectTransform>();
    auto& background = tile.AddComponent<engine::UiImage>();
    auto part = [&](const char* name) -> engine::SceneObject& {
        auto& object = Create(name, &tile);
        object.AddComponent<engine::RectTransform>();
        return object;
    };
    auto& image = part("Strip").AddComponent<engine::UiRawImage>();
    auto& text = part("Letter").AddComponent<engine::UiText>();
    // The text part gets a real font family from disk, as the letter under test, Ñ, lies outside
    // ASCII.
    auto fonts = engine::New<engine::FontLibrary>();
    fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
    text.SetFontLibrary(fonts);
    auto& hider = part("SideHider").AddComponent<engine::UiImage>();
    auto& item = tile.AddComponent<ScrollItem>();
    // The hider goes in by pointer, the other three parts by reference.
    item.SetParts(background, image, text, &hider);

    const glm::vec4 sky{0.5f, 0.8f, 1, 1}, ink{0.1f, 0.1f, 0.3f, 1};
    // The sides differ, 37 by 120, so swapped sides or a size kept from the layout would show in
    // the check of the strip's rectangle.
    item.SetData(engine::Texture::FromImage(engine::Image(37, 120)), sky, ink, "Ñ", ScrollItemType::Pajama);

    EXPECT_EQ(image.Rect().SizeDelta(), glm::vec2(37, 120));
    EXPECT_EQ(item.Letter().Text(), "Ñ");
    EXPECT_EQ(text.color, ink);
    // One colour is expected on two parts: the hider has to match the background, while the ink
    // goes to the letter.
    EXPECT_EQ(background.color, sky);
    EXPECT_EQ(hider.color, sky);
    EXPECT_EQ(item.ScrollItemType, ScrollItemType::Pajama);
    // The holder is the transform of the letter's own object, compared by address, not that of the
    // tile.
    EXPECT_EQ(&item.TextHolder(), &text.GetTransform());
}

}  // namespace
}  // namespace games::reading_gallery
