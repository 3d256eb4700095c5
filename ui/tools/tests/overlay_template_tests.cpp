// The authored fader overlay, loaded as the app loads it.
#include "cmake/build_tree.hpp"
#include "engine/data/object_document.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_loading/scene_templates.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_types.hpp"
#include "ui/tools/fader_view.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

// The one template of a file, as the content pack hands templates out.
class OneTemplate final : public engine::TemplateLibrary {
public:
    explicit OneTemplate(engine::SceneTemplate made) : _template(std::move(made)) {}
    const engine::SceneTemplate* FindTemplate(std::string_view key) override {
        return key == _template.key ? &_template : nullptr;
    }
    engine::ObjectDocument Copy() {
        engine::DataMap copy;
        copy.InsertOrAssign("template", engine::DataValue(_template.key));
        return engine::ObjectDocument::FromData(
            engine::ExpandTemplates(engine::DataValue(engine::DataList{engine::DataValue(std::move(copy))}), *this));
    }

private:
    engine::SceneTemplate _template;
};

class OverlayTemplateTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        TweenSceneTest::SetUp();
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        RegisterOverlayTypes(engine::TypeRegistry::Global());
    }
    void TearDown() override {
        TweenSceneTest::TearDown();
        engine::TypeRegistry::Global().Reset();
    }
};

TEST_F(OverlayTemplateTest, TheFaderIsAHiddenTransparentCoverOverEveryCanvas) {
    OneTemplate fader(engine::ReadSceneTemplate(
        engine::YamlData::LoadFile(
            (pello::build_tree::Source() / "ui/tools/content/view-fader.template.yaml").string()),
        "view-fader"));
    auto& root = engine::InstantiateTemplate(scenes->ActiveScene(), fader.Copy());
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_EQ(root.RequireComponent<engine::Canvas>().sort.order, 1000);
    auto& view = root.RequireComponent<FaderView>();
    EXPECT_EQ(view.Alpha(), 0);
    auto& cover = view.fadeImage->Owner().RequireComponent<engine::RectTransform>();
    EXPECT_EQ(cover.AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(cover.AnchorMax(), glm::vec2(1, 1));
    EXPECT_TRUE(view.fadeImage->raycastTarget);  // takes every touch while up
    view.SetColor({1, 1, 1, 0});
    view.DoFade(1, 0.5f);
    RunFor(0.6f, 0.1f);
    EXPECT_FLOAT_EQ(view.Alpha(), 1);
}

}  // namespace
}  // namespace ui::tools
