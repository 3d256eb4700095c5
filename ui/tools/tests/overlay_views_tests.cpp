// The fader's cover and the busy overlay as the app draws them, through the fader and the
// overlay's own calls, in both shapes and languages. Pictures go to $PELLO_PICTURES when set.
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "services/assets/assets_system.hpp"
#include "services/localization/localization_descriptors.hpp"
#include "services/testing/service_test.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/core/testing/test_assets.hpp"
#include "ui/tools/fader.hpp"
#include "ui/tools/overlay_views.hpp"
#include "ui/tools/processing_view.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

namespace loc = services::localization;

// Connects a renderer, fonts, texts and asset recipes, so that the static calls of Fader and
// ProcessingView end in the OverlayViews builders and the result can be read back as a picture.
class OverlayViewsTest : public services::testing::ServiceTest {
protected:
    static engine::Window& SharedWindow() { return ui::testing::OffscreenWindow(); }
    void SetUp() override {
        ServiceTest::SetUp();
        SharedWindow().MakeCurrent();
        scenes.emplace(*runtime);
        tweens.emplace(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime, SharedWindow());
        // The pictures are read back with ReadScreen, so the frames need not be presented in the
        // window.
        render->SetPresents(false);
        fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf",
                          PELLO_FONT_DIR "/andika/Andika-Bold.ttf");
        fonts->LoadFamily("Noto Sans Arabic", PELLO_FONT_DIR "/noto/NotoSansArabic-Regular.ttf");
        // Andika has no Arabic letters. Without the fallback the Arabic message could not be drawn
        // with proper glyphs.
        fonts->SetFallbacks({"Noto Sans Arabic"});
        auto storage = std::make_shared<loc::LocalizationSettingsStorage>();
        storage->Settings = {{loc::Language::English, {"English"}},
                             {loc::Language::Arabic,
                              {"Arabic"},
                              loc::HorizontalTextAlignment::Right,
                              loc::TextDirectionRule::RightToLeft}};
        // The system starts in English and knows a single key, the busy overlay's message, in both
        // languages. A new text in the overlay needs an entry here too.
        texts = std::make_shared<loc::LocalizationSystem>("English");
        texts->Initialize(storage,
                          std::make_shared<loc::LocalizationDescriptorsProvider>(std::make_shared<loc::DescriptorList>(
                              loc::DescriptorList{{"processing_wait",
                                                   {{"Just a moment...", loc::Language::English},
                                                    {"لحظة من فضلك...", loc::Language::Arabic}}}})));
        instantiater = engine::New<ui::testing::RecipeInstantiater>();
        // The recipes capture the fixture and read the screen size, fonts and texts when an
        // overlay is built, not when the recipe is stored. That is why changing the size in a test
        // shapes the next overlay, and why the asset system must not keep them beyond the fixture.
        instantiater->recipes["view-processing"] = [this](engine::SceneObject& root) {
            OverlayViews::BuildProcessing(root, screen, fonts, texts);
        };
        instantiater->recipes["view-fader"] = [this](engine::SceneObject& root) {
            OverlayViews::BuildFader(root, screen);
        };
        ui::testing::InitializeTestAssets(engine::New<ui::testing::HeldAssetsLoader>(), instantiater);
    }
    void TearDown() override {
        // The static holders are reset first, while the scene and renderer they may refer to still
        // exist. The engine systems then go in the reverse of the order they were made, before the
        // base class takes down the runtime they were built on.
        Fader::Reset();
        ProcessingView::Reset();
        services::assets::AssetsSystem::Reset();
        foundation::ApplicationQuitCancellationToken::Reset();
        render.reset();
        tweens.reset();
        scenes.reset();
        ServiceTest::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    void RunFor(float seconds, float step) {
        // Adding 0.5 rounds the number of steps. A quotient such as 0.6 / 0.05 can come out a
        // little under 12, and plain truncation would then drop a step.
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5f); ++i) Step(step);
    }
    engine::SceneObject& Create(const std::string& name) { return scenes->ActiveScene().CreateObject(name); }
    // Steps one frame first so that the latest changes are drawn before the screen is read, which
    // also moves running animations on by that frame.
    engine::Image Shot(const std::string& name) {
        Frames(1);
        auto image = render->GetRenderer().ReadScreen(screen);
        engine::testing::SaveTestPicture(image, name);
        return image;
    }
    // Puts an opaque light blue behind the overlays. A black pixel later can then only come from
    // the cover, not from an empty screen.
    void Backdrop() {
        auto& root = Create("Backdrop");
        root.AddComponent<engine::Canvas>().Fit(screen);
        auto& sky = scenes->ActiveScene().CreateObject("Sky", &root);
        sky.AddComponent<engine::RectTransform>().Stretch();
        sky.AddComponent<engine::UiImage>().color = {0.66f, 0.86f, 1, 1};
    }

    std::optional<engine::SceneManager> scenes;
    std::optional<engine::TweenSystem> tweens;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Ref<engine::FontLibrary> fonts;
    std::shared_ptr<loc::LocalizationSystem> texts;
    engine::Ref<ui::testing::RecipeInstantiater> instantiater;
    glm::ivec2 screen{1280, 720};
};

TEST_F(OverlayViewsTest, TheBusyOverlayBobsItsDotsAndTheFaderCoversEverything) {
    for (glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}})
        for (auto language : {loc::Language::English, loc::Language::Arabic}) {
            // Size and language must be set before Show, because the overlay is built for the
            // values in force at that moment. The four passes cover landscape and portrait, each
            // in English and Arabic.
            screen = size;
            SharedWindow().SetSize(size);
            SharedWindow().PollEvents();
            texts->SetLanguage(language);
            std::string suffix = std::string(size.x > size.y ? "landscape" : "portrait") +
                                 (language == loc::Language::Arabic ? "_ar" : "_en");
            Backdrop();
            ProcessingView::Show();
            auto dots = scenes->ActiveScene().FindObjectsOfType<engine::RectTransform>();
            std::vector<engine::RectTransform*> bobbing;
            // The search returns the rects of the whole scene, so the dots are picked out by name.
            // All three share the name Dot, and the count guards the indexing below.
            for (auto* rect : dots)
                if (rect->Owner().Name() == "Dot") bobbing.push_back(rect);
            ASSERT_EQ(bobbing.size(), 3u);
            // Half a period after the start the first dot must be higher than the third. Dots
            // moving in step would be level, and the strict comparison would fail.
            RunFor(OverlayViews::DotPeriod / 2, 0.05f);
            EXPECT_GT(bobbing[0]->AnchoredPosition().y, bobbing[2]->AnchoredPosition().y);  // a wave, not in step
            Shot("overlay_processing_" + suffix);
            ProcessingView::Hide();
            Frames(1);
            EXPECT_FALSE(ProcessingView::IsShown());

            auto fade = Fader::ShowBlackAsync(0.5f);
            // The fade takes 0.5 s, and 0.6 s leaves two steps of 0.05 to spare.
            RunFor(0.6f, 0.05f);
            EXPECT_TRUE(fade.IsDone());
            auto covered = Shot("overlay_fader_" + suffix);
            EXPECT_TRUE(engine::testing::PixelNear(covered, size.x / 2, size.y / 2, {0, 0, 0, 255}));
            Fader::Hide();
            Fader::Reset();  // the next shape builds its own cover
            // The roots are held in a local list, so destroying them does not disturb the loop.
            // The fader was reset before this, so it does not go on referring to a destroyed
            // cover, and the frame that follows lets the scene settle before the next pass.
            auto roots = scenes->ActiveScene().Roots();
            for (auto& root : roots) root->Destroy();
            Frames(1);
        }
}

}  // namespace
}  // namespace ui::tools
