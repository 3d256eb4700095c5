/*
 * Checks the panel that lists the wanted items, from filling it with entries to a found item
 * landing in one. The fixture wires a panel by hand with a hidden point, a shown point and an
 * entry template, and a fake audio controller records the sounds. Tests call ShowItems first,
 * since entries are looked up by item, then run the panel's tasks and let scene time pass. The
 * last test measures field views without using the panel.
 */
#include "games/hidden_objects/items_panel.hpp"

#include "engine/render/texture.hpp"
#include "engine/text/font_library.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"
#include "games/hidden_objects/tests/test_types.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace games::hidden_objects {
namespace {

engine::Ref<engine::Sprite> PanelPicture(int width, int height) {
    return engine::Sprite::Whole(engine::Texture::FromImage(engine::Image(width, height, glm::u8vec4(255))),
                                 {0.5f, 0.5f}, 100);
}

std::shared_ptr<BaseGameItemData> PanelLetter(const std::string& character) {
    auto item = std::make_shared<TextGameItemData>();
    item->Character = character;
    return item;
}

class HiddenObjectsItemsPanel : public fun::testing::FunSceneTest {
protected:
    void SetUp() override {
        testing::RegisterTestTypesOnce();
        FunSceneTest::SetUp();
        auto& object = Create("Panel");
        auto& background = object.AddComponent<engine::SpriteRenderer>();
        background.sprite = PanelPicture(600, 150);
        auto& container = Create("Items", &object);
        auto& hidden = Create("Upper");
        // The hidden point lies above the shown one, at 6 against 3, so the panel comes down into
        // view; the slide test depends on both heights.
        hidden.GetTransform().SetPosition({0, 6, 0});
        auto& shown = Create("Bottom");
        shown.GetTransform().SetPosition({0, 3, 0});
        auto& entryObject = Create("Entry", &object);
        auto& image = Create("Image", &entryObject).AddComponent<engine::SpriteRenderer>();
        auto& text = Create("Text", &entryObject).AddComponent<engine::TextRenderer>();
        auto fonts = engine::New<engine::FontLibrary>();
        // A real font is needed because entry widths come from measured text.
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        text.SetFontLibrary(fonts);
        auto entry = engine::New<ItemView>();
        entry->_image = &image;
        entry->_text = &text;
        auto* entryRaw = entry.Raw();
        entryObject.AttachComponent(std::move(entry), true);
        // The template is inactive, so it does not appear in the panel as an entry of its own.
        entryObject.SetActive(false);
        auto made = engine::New<ItemsPanel>();
        made->PanelRenderer = &background;
        made->Horizontal = true;  // a row along the top of the screen
        made->ItemsContainer = &container;
        made->PanelHiddenPoint = &hidden;
        made->PanelShownPoint = &shown;
        made->_itemViewTemplate = entryRaw;
        panel = made.Raw();
        object.AttachComponent(std::move(made), true);
        // Comes last, when the panel's fields are set and it is attached to its object.
        panel->Initialize(&audio);
    }
    ItemsPanel* panel = nullptr;
    fun::testing::FakeAudioController audio;
};

TEST_F(HiddenObjectsItemsPanel, EntriesShowLettersSizedByTheirTextsAndPicturesAsPreviews) {
    auto wide = PanelLetter("W");
    auto narrow = PanelLetter("i");
    panel->ShowItems({wide, narrow});
    ASSERT_EQ(panel->EntryCount(), 2u);
    auto* w = panel->EntryOf(*wide);
    auto* i = panel->EntryOf(*narrow);
    EXPECT_TRUE(w->_text->Enabled());
    EXPECT_FALSE(w->_image->Enabled());
    EXPECT_GT(w->EntrySize().x, i->EntrySize().x);
    // The entry is the measured text plus 20, the same margin the size rule adds.
    EXPECT_NEAR(i->EntrySize().x - i->_text->Label().PreferredSize(0).x, 20, 1e-3f);
    EXPECT_LT(w->GetTransform().Position().x, i->GetTransform().Position().x);  // in order, from the left

    auto ball = std::make_shared<SpriteGameItemData>();
    // The field picture and the preview are separate sprites, so comparing pointers tells which
    // one the entry shows.
    ball->Sprite = engine::AssetRef<engine::Sprite>("field", engine::ShareObject(PanelPicture(64, 64)));
    ball->PreviewSprite = engine::AssetRef<engine::Sprite>("preview", engine::ShareObject(PanelPicture(32, 32)));
    ball->HiddenObjectType = HiddenObjectType::Ball;
    panel->ShowItems({ball});
    Step();
    ASSERT_EQ(panel->EntryCount(), 1u);
    auto* entry = panel->EntryOf(*ball);
    EXPECT_TRUE(entry->_image->Enabled());
    EXPECT_FALSE(entry->_text->Enabled());
    EXPECT_EQ(entry->_image->sprite.Raw(), engine::ObjectOf(ball->PreviewSprite).Raw());
    EXPECT_EQ(entry->EntrySize(), glm::vec2(120, 80));
    EXPECT_EQ(panel->EntryOf(*wide), nullptr);  // the earlier entries are gone

    // An object without a preview shows its field picture in the panel.
    ball->PreviewSprite = {};
    panel->ShowItems({ball});
    EXPECT_EQ(panel->EntryOf(*ball)->_image->sprite.Raw(), engine::ObjectOf(ball->Sprite).Raw());
}

TEST_F(HiddenObjectsItemsPanel, AFoundItemLandsInItsEntryAndPopsWithIt) {
    auto letter = PanelLetter("A");
    panel->ShowItems({letter});
    auto& flown = Create("Flown");
    auto& inner = Create("Inner", &flown);
    // The view gets just its inner object and no move controller: the landing is run by the panel,
    // not by the item's own flight.
    auto view = engine::New<testing::BoxItemView>();
    view->_view = &inner;
    auto* raw = view.Raw();
    flown.AttachComponent(std::move(view), true);
    raw->Initialize(letter);

    bool done = false;
    foundation::FrameTaskExtensions::Run(panel->OpenItemAsync(letter, raw), [&] { done = true; });
    auto* entry = panel->EntryOf(*letter);
    // Checked before any frame passes: the item is put under its entry at once, and the entry's
    // own picture is made transparent so the two are not seen together.
    EXPECT_EQ(flown.Parent(), &entry->Owner());
    EXPECT_EQ(entry->_image->Color().a, 0);
    Seconds(0.2f);
    EXPECT_GT(flown.GetTransform().LocalScale().x, 1.5f);  // it grows as it lands
    Seconds(0.6f);
    EXPECT_TRUE(done);
    // Item and entry are both switched off at the end, and exactly one sound was played.
    EXPECT_FALSE(flown.ActiveSelf());
    EXPECT_FALSE(entry->Owner().ActiveSelf());
    EXPECT_EQ(audio.played, std::vector<std::string>{"Effects.Tap_14"});

    // An item without an entry lands nowhere and goes to the origin.
    bool nothing = false;
    auto stranger = PanelLetter("Z");
    // The stranger has no entry, so the task ends within a frame and no view has to land.
    foundation::FrameTaskExtensions::Run(panel->OpenItemAsync(stranger, raw), [&] { nothing = true; });
    Step();
    EXPECT_TRUE(nothing);
    EXPECT_EQ(panel->GetItemPosition(*stranger), glm::vec3(0));
}

// Shrunk away at a win, the panel lays out the next level's entries at its full size.
TEST_F(HiddenObjectsItemsPanel, ThePanelSlidesInFromAboveAndShrinksAway) {
    auto first = PanelLetter("A");
    panel->ShowItems({first});
    // Taken while the panel has its full size, to compare with the entries made after it has
    // shrunk.
    const glm::vec3 entryScale = panel->EntryOf(*first)->GetTransform().LossyScale();
    bool shown = false;
    foundation::FrameTaskExtensions::Run(panel->ShowPanelAsync(1), [&] { shown = true; });
    Step();
    // After a single frame the panel is still near the hidden point at 6; by 1.1 seconds it rests
    // at 3.
    EXPECT_GT(panel->GetTransform().Position().y, 5);
    Seconds(1.1f);
    EXPECT_TRUE(shown);
    EXPECT_NEAR(panel->GetTransform().Position().y, 3, 1e-3f);
    bool hidden = false;
    foundation::FrameTaskExtensions::Run(panel->HidePanelAsync(), [&] { hidden = true; });
    Seconds(0.5f);
    EXPECT_TRUE(hidden);
    EXPECT_NEAR(panel->GetTransform().LocalScale().x, 0, 1e-3f);

    auto next = PanelLetter("B");
    // The panel's scale is 0 at this point, and an entry laid out under it would have no size in
    // the world. ShowItems has to restore the scale for the new entry to match the first.
    panel->ShowItems({next});
    EXPECT_NEAR(panel->EntryOf(*next)->GetTransform().LossyScale().x, entryScale.x, 1e-4f);
}

// A field's views are measured as they are drawn, which is where they fit and where they take a
// tap: a picture at its renderer's size, not its image's; a narrow letter a fingertip wide.
TEST_F(HiddenObjectsItemsPanel, FieldViewsAreMeasuredAsTheyAreDrawn) {
    auto& pictureObject = Create("Picture");
    auto& pictureInner = Create("Inner", &pictureObject);
    auto& renderer = pictureInner.AddComponent<engine::SpriteRenderer>();
    // The renderer draws at 1.05 while the image is 384 pixels square, so a size taken from the
    // image would not pass.
    renderer.style.size = glm::vec2(1.05f);
    auto picture = engine::New<SpriteGameItemView>();
    picture->_view = &pictureInner;
    picture->_spriteRenderer = &renderer;
    auto* pictureView = picture.Raw();
    pictureObject.AttachComponent(std::move(picture), true);
    auto ball = std::make_shared<SpriteGameItemData>();
    ball->Sprite = engine::AssetRef<engine::Sprite>("field", engine::ShareObject(PanelPicture(384, 384)));
    ball->HiddenObjectType = HiddenObjectType::Ball;
    pictureView->Initialize(ball);
    EXPECT_NEAR(pictureView->Size().x, 1.05f, 1e-4f);
    EXPECT_NEAR(pictureView->Size().y, 1.05f, 1e-4f);

    auto& letterObject = Create("Letter");
    auto& letterInner = Create("Inner", &letterObject);
    auto& text = letterInner.AddComponent<engine::TextRenderer>();
    auto fonts = engine::New<engine::FontLibrary>();
    fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
    text.SetFontLibrary(fonts);
    auto letter = engine::New<TextGameItemView>();
    letter->_view = &letterInner;
    letter->_text = &text;
    letter->_sizeDivider = 150;
    letter->_minSize = glm::vec2(0.95f);
    auto* letterView = letter.Raw();
    letterObject.AttachComponent(std::move(letter), true);
    letterView->Initialize(PanelLetter("I"));
    EXPECT_GE(letterView->Size().x, 0.95f);
    EXPECT_GE(letterView->Size().y, 0.95f);
}

}  // namespace
}  // namespace games::hidden_objects
