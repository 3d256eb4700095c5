/*
 * Checks long text split over pooled cells, links inside those cells, and two validators that give
 * several labels one common font size. The fixture registers the types, loads a real font and fits
 * a canvas, so sizes and link boxes come from actual text layout. Labels are made by one helper
 * with fixed boxes and size limits. The validators do part of their work when shown or during a
 * frame, so the tests step frames before reading sizes.
 */
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/font_library.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_types.hpp"
#include "ui/tools/large_text_view.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

class LargeTextTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        TweenSceneTest::SetUp();
        // The registry is global, so TearDown resets it. That happens after the base class has
        // taken the scene down.
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        RegisterTextTypes(engine::TypeRegistry::Global());
        fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        root = &Create("Canvas");
        root->AddComponent<engine::Canvas>().Fit({800, 600});
    }
    void TearDown() override {
        TweenSceneTest::TearDown();
        engine::TypeRegistry::Global().Reset();
    }
    // Builds a label with anchors and pivot at the lower left, so its first world corner is the
    // origin for points inside it. Automatic sizing may go from 8 to 60, and fontSize is the size
    // it starts with.
    engine::UiText& Text(engine::SceneObject& parent, const std::string& name, glm::vec2 size, float fontSize = 30) {
        auto& object = scenes->ActiveScene().CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        auto& text = object.AddComponent<engine::UiText>(fonts);
        engine::TextSettings settings;
        settings.font = "Andika";
        settings.size = fontSize;
        settings.maxSize = 60;
        settings.minSize = 8;
        text.SetSettings(settings);
        return text;
    }
    engine::Ref<engine::FontLibrary> fonts;
    engine::SceneObject* root = nullptr;
};

TEST_F(LargeTextTest, PartsFillPooledCellsAndLinksOfAnyCellAreHeard) {
    auto& template_ = Text(*root, "Cell", {600, 200});
    auto& cell = template_.Owner().AddComponent<TextLinkHandler>();
    // The template itself stays hidden; what is shown are the view's cells.
    template_.Owner().SetActive(false);
    auto& viewObject = scenes->ActiveScene().CreateObject("Text", root);
    viewObject.AddComponent<engine::RectTransform>();
    auto& view = viewObject.AddComponent<LargeTextView>();
    view.emptyTextCell = &cell;
    std::vector<std::string> heard;
    view.OnTextLinkClicked.Add([&](const TextLinkInfo& link) { heard.push_back(link.Id + ":" + link.Text); });

    view.SetText({"one", "two", "Read the <link=TermsOfService>terms</link>."});
    ASSERT_EQ(view.Cells().size(), 3u);
    // With fewer parts than before, the pool does not shrink: the surplus cell is only deactivated
    // and keeps its old text.
    view.SetText({"a", "b"});
    ASSERT_EQ(view.Cells().size(), 3u);  // reused
    EXPECT_TRUE(view.Cells()[1]->Owner().ActiveSelf());
    EXPECT_FALSE(view.Cells()[2]->Owner().ActiveSelf());
    EXPECT_EQ(view.Cells()[2]->Text().Text(), "Read the <link=TermsOfService>terms</link>.");  // until Clear

    view.SetText({});  // logged; what was shown stays
    EXPECT_TRUE(view.Cells()[0]->Owner().ActiveSelf());
    EXPECT_EQ(view.Cells()[0]->Text().Text(), "a");

    view.SetText({"Read the <link=TermsOfService>terms</link>."});
    auto& first = *view.Cells()[0];
    const auto& layout = first.Text().Label().Layout();
    ASSERT_EQ(layout.links.size(), 1u);
    // The box is in the label's own coordinates, so the rect's lower left world corner is added to
    // its middle to get a tap position.
    auto box = layout.links[0].boxes.at(0);
    auto& rect = first.Owner().RequireComponent<engine::RectTransform>();
    glm::vec2 origin = glm::vec2(rect.WorldCorners()[0]);
    engine::PointerEventData tap;
    tap.position = origin + (box.min + box.max) / 2.0f;
    // The handler is called directly, without the event system. The view must pass on what its
    // cell reports.
    first.OnPointerClick(tap);
    // Corners 0 and 2 lie opposite each other, so their mean is the middle of the character.
    tap.position = origin + glm::vec2(layout.characters[1].corners[0] + layout.characters[1].corners[2]) / 2.0f;
    first.OnPointerClick(tap);  // "e" of "Read": plain text
    EXPECT_EQ(heard, (std::vector<std::string>{"TermsOfService:terms"}));

    // Unlike a SetText with fewer parts, Clear blanks the texts as well as hiding the cells.
    view.Clear();
    for (auto& handle : view.Cells()) {
        EXPECT_FALSE(handle->Owner().ActiveSelf());
        EXPECT_EQ(handle->Text().Text(), "");
    }
}

TEST_F(LargeTextTest, GroupedTextsTakeTheSmallestFittingSize) {
    auto& validatorObject = scenes->ActiveScene().CreateObject("Group", root);
    std::vector<engine::UiText*> texts = {&Text(*root, "Short", {400, 80}), &Text(*root, "Long", {400, 80}),
                                          &Text(*root, "Longer", {400, 80})};
    texts[0]->SetText("Hi");
    texts[1]->SetText("A rather long line of words");
    texts[2]->SetText("An even longer line of words here");
    auto& validator = validatorObject.AddComponent<TextSizeValidator>();
    for (auto* text : texts) validator.texts.emplace_back(text);
    // The validator measures the texts while frames run, so sizes are read only afterwards.
    Frames(2);
    float size = texts[0]->Settings().size;
    for (auto* text : texts) {
        // Automatic sizing has to be off at the end, or each label would go back to a size of its
        // own.
        EXPECT_FALSE(text->Settings().autoSize);
        EXPECT_EQ(text->Settings().size, size);
    }
    // 60 is the upper limit, so a smaller size proves that the longest text decided it.
    EXPECT_LT(size, 60);
    texts[2]->SetText("Hi");
    // A changed text is measured again on this call; the second label is now the longest and sets
    // the size.
    validator.Validate();
    Frames(1);
    EXPECT_GT(texts[0]->Settings().size, size);  // the longest now fits larger
}

TEST_F(LargeTextTest, ARowShrinksWhenItsWidestElementDoesNotFit) {
    auto& row = scenes->ActiveScene().CreateObject("Row", root);
    auto& container = row.AddComponent<engine::RectTransform>();
    container.SetAnchors({0, 0}, {0, 0});
    container.SetSizeDelta({400, 100});
    auto& validator = row.AddComponent<LayoutTextsElementsSizeValidator>();
    validator.container = &container;
    std::vector<SizeValidatingTextElement*> elements;
    for (float width : {300.0f, 420.0f, 420.0f}) {
        auto& object = scenes->ActiveScene().CreateObject("Element", &row);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({width, 50});
        auto& group = object.AddComponent<engine::HorizontalLayoutGroup>();
        // The group must not resize its children, so the label keeps its width of 100.
        group.childControlWidth = group.childControlHeight = false;
        group.spacing = 10;
        group.padding.left = group.padding.right = 5;
        auto& element = object.AddComponent<SizeValidatingTextElement>();
        element.texts.emplace_back(&Text(object, "Label", {100, 40}));
        elements.push_back(&element);
    }
    // The elements were added after the validator, so the row is hidden and shown again to have
    // them collected.
    row.SetActive(false);
    Frames(1);
    row.SetActive(true);  // shown: collects its elements
    Frames(1);
    validator.CalculateSizes();
    // 380 / 420 x 30 = 27.14, which becomes 27. The element of width 300 would have fitted, but it
    // takes the same size so that the row looks even.
    for (auto* element : elements) EXPECT_EQ(element->texts[0]->Settings().size, 27);  // (400 - 20) / 420 x 30

    container.SetSizeDelta({420, 100});  // exactly as wide: nothing changes
    // The earlier pass left 27 in the labels, so they are put back to 30 first; a size still at 30
    // then shows that an exact fit does not count as too wide.
    for (auto* element : elements) element->SetTextSize(30);
    validator.CalculateSizes();
    EXPECT_EQ(elements[1]->texts[0]->Settings().size, 30);
}

}  // namespace
}  // namespace ui::tools
