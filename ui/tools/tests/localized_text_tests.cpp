// A localized label in the language's font: its lines keep the height they have in the font the
// label was made with, so that a box sized for them holds them in Arabic too.
#include "engine/scene/scene_object.hpp"
#include "engine/text/font_library.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/localized_text.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

namespace loc = services::localization;

class LocalizedTextTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        TweenSceneTest::SetUp();
        fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        fonts->LoadFamily("Noto Sans Arabic", PELLO_FONT_DIR "/noto/NotoSansArabic-Regular.ttf");
        texts = std::make_shared<localization::testing::BracketTexts>();
        texts->texts = {{"greeting", "Hello"}};
        auto& root = Create("Card");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>().Fit({800, 600});
        auto& object = scenes->ActiveScene().CreateObject("Greeting", &root);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({600, 200});
        label = &object.AddComponent<engine::UiText>(fonts);
        engine::TextSettings settings;
        settings.font = "Andika";
        settings.size = 30;
        label->SetSettings(settings);
        text = &object.AddComponent<LocalizedText>();
        text->fontPreset = loc::LocalizedTextPreset{
            {"Andika", ""}, {{{loc::Language::Arabic}, {std::string(LocalizedText::ArabicFamily), ""}}}};
        text->Construct(texts);
    }
    // The height of one line of the key's text in the language.
    float LineIn(loc::Language language, const std::string& words) {
        texts->language = language;
        texts->texts["greeting"] = words;
        text->SetKey("greeting");
        label->FitToRect();
        const auto& layout = label->Label().Layout();
        EXPECT_EQ(layout.lines.size(), 1u);
        return layout.contentSize.y;
    }

    engine::Ref<engine::FontLibrary> fonts;
    std::shared_ptr<localization::testing::BracketTexts> texts;
    engine::UiText* label = nullptr;
    LocalizedText* text = nullptr;
};

TEST_F(LocalizedTextTest, ALineInTheArabicFontIsAsTallAsInTheFontTheLabelWasMadeWith) {
    float english = LineIn(loc::Language::English, "Hello");
    EXPECT_NEAR(LineIn(loc::Language::Arabic, "مرحبا"), english, 0.5f);
    EXPECT_EQ(label->Settings().font, LocalizedText::ArabicFamily);
    LineIn(loc::Language::English, "Hello");
    EXPECT_EQ(label->Settings().lineSpacing, 1) << "back in its own font, its own spacing";

    // A spacing its owner sets counts as made with the font shown then.
    auto settings = label->Settings();
    settings.lineSpacing = 1.5f;
    label->SetSettings(settings);
    EXPECT_NEAR(LineIn(loc::Language::Arabic, "مرحبا"), english * 1.5f, 0.5f);
    LineIn(loc::Language::English, "Hello");
    EXPECT_FLOAT_EQ(label->Settings().lineSpacing, 1.5f);
}

}  // namespace
}  // namespace ui::tools
