// The authored overlays, the fader and the busy overlay, loaded as the app loads them.
#include "cmake/build_tree.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/data/field_walker.hpp"
#include "engine/data/object_document.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_loading/scene_templates.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/localized_text.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_types.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/tools/fader_view.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

// The one template of a file, as the content pack hands templates out.
class OneTemplate final : public engine::TemplateLibrary {
public:
    explicit OneTemplate(engine::SceneTemplate made) : _template(std::move(made)) {}
    const engine::SceneTemplate* FindTemplate(std::string_view key) override {
        // The pointer leads into this object, so it is good only while the library lives. A key
        // other than the one held gives null.
        return key == _template.key ? &_template : nullptr;
    }
    // Builds a list with one entry that merely names the template, then lets ExpandTemplates
    // replace it. The expansion asks this same object for the key through FindTemplate, so the
    // test takes the same lookup path as a template nested in a scene.
    engine::ObjectDocument Copy() {
        engine::DataMap copy;
        copy.InsertOrAssign("template", engine::DataValue(_template.key));
        return engine::ObjectDocument::FromData(
            engine::ExpandTemplates(engine::DataValue(engine::DataList{engine::DataValue(std::move(copy))}), *this));
    }

private:
    engine::SceneTemplate _template;
};

// Every picture a template names is one blank sprite and every text its own key: what is checked is
// where things are and how they move.
class BlankAssets final : public engine::AssetResolver {
public:
    std::shared_ptr<const void> ResolveAsset(const std::type_info& type, std::string_view name) override {
        if (type == typeid(engine::LocalizedText))
            return std::make_shared<const engine::LocalizedText>(
                engine::LocalizedText{std::string(name), "English", std::string(name)});
        // A type other than text and sprite resolves to null, so a template that begins to use
        // another kind of asset needs a case here.
        if (type != typeid(engine::Sprite)) return nullptr;
        // Each call uploads a new white texture of 4 by 4, which needs a current graphics context;
        // SetUp provides it before anything is instantiated.
        return engine::ShareObject(
            engine::Sprite::Whole(engine::Texture::FromImage(engine::Image(4, 4, glm::u8vec4(255)))));
    }
};

class OverlayTemplateTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        TweenSceneTest::SetUp();
        ui::testing::OffscreenWindow().MakeCurrent();  // the blank picture's texture
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        ui::buttons::RegisterButtonTypes(engine::TypeRegistry::Global());
        RegisterOverlayTypes(engine::TypeRegistry::Global());
    }
    // Reads the template file named after the key, expands it and creates the objects in the
    // active scene without a parent. The key serves both as the file name and as the template's
    // own key, so the two must agree.
    engine::SceneObject& Instantiate(const std::string& key) {
        OneTemplate made(engine::ReadSceneTemplate(
            engine::YamlData::LoadFile(
                (pello::build_tree::Source() / ("ui/tools/content/" + key + ".template.yaml")).string()),
            key));
        auto fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf",
                          PELLO_FONT_DIR "/andika/Andika-Bold.ttf");
        // The resolver is passed by address and is a fixture member, so it is still there after
        // this call returns. The fonts are captured by value, which keeps the library alive for as
        // long as the callback is held.
        return engine::InstantiateTemplate(scenes->ActiveScene(), made.Copy(), nullptr,
                                           {.assets = &assets, .inject = [fonts](engine::Component& component) {
                                                // The font library is not part of the authored data,
                                                // so each text component has it set here; other
                                                // components pass through untouched.
                                                if (auto* text = dynamic_cast<engine::UiText*>(&component))
                                                    text->SetFontLibrary(fonts);
                                            }});
    }
    BlankAssets assets;
    void TearDown() override {
        TweenSceneTest::TearDown();
        engine::TypeRegistry::Global().Reset();
    }
};

TEST_F(OverlayTemplateTest, TheFaderIsAHiddenTransparentCoverOverEveryCanvas) {
    auto& root = Instantiate("view-fader");
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_EQ(root.RequireComponent<engine::Canvas>().sort.order, 1000);
    auto& view = root.RequireComponent<FaderView>();
    EXPECT_EQ(view.Alpha(), 0);
    auto& cover = view.fadeImage->Owner().RequireComponent<engine::RectTransform>();
    // Anchors on opposite corners tie the cover to its parent's edges, so it follows the screen's
    // size and shape.
    EXPECT_EQ(cover.AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(cover.AnchorMax(), glm::vec2(1, 1));
    EXPECT_TRUE(view.fadeImage->raycastTarget);  // takes every touch while up
    view.SetColor({1, 1, 1, 0});
    // The test does not activate the root itself before the fade. The colour starts at alpha 0,
    // and 0.6 s of steps is enough for a fade of 0.5 s.
    view.DoFade(1, 0.5f);
    RunFor(0.6f, 0.1f);
    EXPECT_FLOAT_EQ(view.Alpha(), 1);
}

TEST_F(OverlayTemplateTest, TheBusyOverlayDimsWhatIsUnderTheFaderAndBobsItsDotsInAWave) {
    auto& root = Instantiate("view-processing");
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_EQ(root.RequireComponent<engine::Canvas>().sort.order, 900);  // under the fader's 1000
    EXPECT_TRUE(root.Find("Dim")->RequireComponent<engine::UiImage>().raycastTarget);
    engine::RectTransform* dots[3];
    for (int i = 0; i < 3; ++i)
        dots[i] = &root.Find("Card/Dot" + std::to_string(i + 1))->RequireComponent<engine::RectTransform>();
    root.SetActive(true);
    // When each dot stands at the top, frame by frame over two periods of the wave.
    std::vector<float> peaks[3];
    constexpr float Step = 0.05f;
    // 60 steps of 0.05 s make 3 s, two periods of 1.5 s, so each dot must reach the top exactly
    // twice.
    for (int frame = 1; frame <= 60; ++frame) {
        RunFor(Step, Step);
        for (int i = 0; i < 3; ++i) {
            float y = dots[i]->AnchoredPosition().y;
            EXPECT_GE(y, 30 - 0.01f);
            EXPECT_LE(y, 44 + 0.01f);
            // A dot can stay above 43.99 for several frames, and those must count as one peak. A
            // new one is taken only if more than 0.5 s has passed since the last, well under the
            // period of 1.5, so no real peak is lost. The empty test comes first because back()
            // needs an element.
            if (y > 43.99f && (peaks[i].empty() || frame * Step - peaks[i].back() > 0.5f))
                peaks[i].push_back(frame * Step);
        }
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(peaks[i].size(), 2u) << "dot " << i + 1;
        // A peak's time is known only to one step of 0.05 s, so the difference of two can be off
        // by a step at either end. The tolerance of 0.11 just covers both.
        EXPECT_NEAR(peaks[i][1] - peaks[i][0], 1.5f, 0.11f) << "dot " << i + 1;                 // one period
        // Each dot trails its neighbour by 0.3 s: if the first is up at 0.4 s, the second follows
        // at about 0.7 and the third at about 1.0.
        if (i > 0) EXPECT_NEAR(peaks[i][0] - peaks[i - 1][0], 0.3f, 0.11f) << "dot " << i + 1;  // a wave
    }
}

}  // namespace
}  // namespace ui::tools
