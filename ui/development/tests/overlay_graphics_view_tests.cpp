// The overlay panel: a picked picture laid over the app at half transparency, the slider's
// transparency, the permission and load failures that leave the preview as it was; and the list
// this machine's gallery picks from.
#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/development/overlay_graphics_view.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/development/tests/development_fixture.hpp"

#include <fstream>

namespace ui::development {
namespace {

using ::core::gallery::GalleryPermission;
using ::core::gallery::PickCallback;

// Gives the same answer whether the permission is read or requested, and a test can change that
// answer between two taps. Save never calls its callback.
class AnsweringGallery final : public ::core::gallery::IGalleryProvider {
public:
    GalleryPermission answer = GalleryPermission::Authorized;
    GalleryPermission Permission() const override { return answer; }
    GalleryPermission RequestPermission() override { return answer; }
    GalleryPermission Save(const engine::Ref<engine::Texture>&, const std::string&, const std::string&,
                           ::core::gallery::SaveCallback) override {
        return answer;
    }
};

// Keeps the pick for the test to answer.
class HeldPick final : public ::core::gallery::IGalleryPlugin {
public:
    ::core::gallery::PluginPermission CheckWritePermission() override {
        // Always granted, so in these tests only the gallery provider's answer decides whether a
        // picture may be picked.
        return ::core::gallery::PluginPermission::Granted;
    }
    ::core::gallery::PluginPermission RequestWritePermission() override { return CheckWritePermission(); }
    ::core::gallery::PluginPermission SaveImage(const engine::Ref<engine::Texture>&, const std::string&,
                                                const std::string&, ::core::gallery::SaveCallback) override {
        return CheckWritePermission();
    }
    void PickImage(const std::string& title, const std::string& typeFilter, PickCallback done) override {
        // Title and filter are joined into one string, so a single comparison checks both, and an
        // empty list means that no pick was asked for.
        asked.push_back(title + " " + typeFilter);
        // Held and not called, so the test decides when the answer arrives, even after the panel
        // has closed. A second request replaces the one before it.
        pending = std::move(done);
    }
    std::vector<std::string> asked;
    PickCallback pending;
};

// Opens the overlay with both gallery services replaced: one answers for the permission, the other
// holds the pick. A test taps the gallery key, then calls plugin->pending with a path to act as
// the tester's choice.
class OverlayPanelTest : public testing::DevelopmentUiTest {
protected:
    OverlayGraphicsDevelopmentView& Open() {
        container = engine::New<engine::Container>();
        container->Bind<std::shared_ptr<::core::gallery::IGalleryProvider>>().FromInstance(
            std::shared_ptr<::core::gallery::IGalleryProvider>(gallery));
        container->Bind<std::shared_ptr<::core::gallery::IGalleryPlugin>>().FromInstance(
            std::shared_ptr<::core::gallery::IGalleryPlugin>(plugin));
        OverlayGraphicsDevelopmentView::Register(SharedFonts(), [this] { return screen; });
        PicturePickerPanel::Register(SharedFonts(), [this] { return screen; });
        invoker.ConstructService(*container);
        invoker.Invoke();
        Step();
        return *dynamic_cast<OverlayGraphicsDevelopmentView*>(invoker.Panel());
    }
    // Steps once so the key's box is measured after layout, and once more so the tap has been
    // handled on return.
    void TapKey(const engine::SceneObject& key) {
        Step();
        auto [low, high] = ScreenBox(key);
        events->Tap((low + high) / 2.0f);
        Step();
    }
    // Writes an opaque blue PNG of the given size into the test's folder, so the panel loads a
    // real file from disk.
    std::filesystem::path Picture(const std::string& name, glm::ivec2 size) const {
        auto path = folder / name;
        engine::Image(size.x, size.y, glm::u8vec4(0, 0, 255, 255)).SavePng(path);
        return path;
    }

    std::shared_ptr<AnsweringGallery> gallery = std::make_shared<AnsweringGallery>();
    std::shared_ptr<HeldPick> plugin = std::make_shared<HeldPick>();
    engine::Ref<engine::Container> container;
    PanelInvoker invoker{"OverlayGraphics"};
};

TEST_F(OverlayPanelTest, APickedPictureShowsAtHalfTransparencyAndTheSliderFadesItWithoutUnloadingIt) {
    auto& panel = Open();
    // Until a picture is loaded the preview is wholly transparent, so an open panel does not cover
    // the app.
    EXPECT_EQ(panel._previewImage->color, glm::vec4(0));
    TapKey(panel._openGalleryButton->Owner());
    ASSERT_EQ(plugin->asked, (std::vector<std::string>{"Select an image image/*"}));
    // One halving takes 5000 to 2500, which is under 4096, and the short side goes from 40 to 20
    // with it, so the proportions are kept.
    plugin->pending(Picture("design.png", {5000, 40}));
    ASSERT_TRUE(panel.CachedTexture());
    EXPECT_EQ(panel.CachedTexture()->Size(), glm::ivec2(2500, 20)) << "a side over 4096 is halved";
    EXPECT_EQ(panel._previewImage->texture, panel.CachedTexture());
    EXPECT_FLOAT_EQ(panel._alphaSlider->Value(), 0.5f);
    // The tint is white, so the picture keeps its own colours and only the alpha follows the
    // slider.
    EXPECT_EQ(panel._previewImage->color, glm::vec4(1, 1, 1, 0.5f));

    panel._alphaSlider->SetValue(0);
    EXPECT_EQ(panel._previewImage->color, glm::vec4(1, 1, 1, 0));
    EXPECT_TRUE(panel.CachedTexture()) << "hidden, not unloaded";

    // The panel is still read after the close, so no Step may come between the two; the picture
    // has to be released by the hiding itself.
    invoker.OnCloseClicked();
    EXPECT_FALSE(panel.CachedTexture()) << "the picture is released when the panel hides";
}

TEST_F(OverlayPanelTest, ARefusedPermissionOrAPictureThatWillNotLoadLeavesThePreviewAsItWas) {
    auto& panel = Open();
    gallery->answer = GalleryPermission::Denied;
    TapKey(panel._openGalleryButton->Owner());
    // Without permission the plugin is not asked at all, so there is no callback to answer here.
    EXPECT_TRUE(plugin->asked.empty());
    EXPECT_TRUE(Logged("Gallery permission not granted"));

    gallery->answer = GalleryPermission::Authorized;
    // The same key works once the answer has changed, so a refusal is not remembered and the
    // permission is checked at each tap.
    TapKey(panel._openGalleryButton->Owner());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the panel tries to load it.
    std::ofstream(folder / "broken.png") << "not a picture";
    plugin->pending(folder / "broken.png");
    EXPECT_TRUE(Logged("Couldn't load texture from " + (folder / "broken.png").string()));
    EXPECT_FALSE(panel.CachedTexture());
    EXPECT_EQ(panel._previewImage->color, glm::vec4(0));

    TapKey(panel._openGalleryButton->Owner());
    // Taken out of the plugin so the test can answer after the panel has closed. The callback must
    // notice that its panel is gone; the test passes if the late call returns without touching it.
    auto pick = std::move(plugin->pending);
    invoker.OnCloseClicked();
    Step();
    pick(Picture("late.png", {8, 8}));  // the panel has gone: nothing is shown or kept
}

TEST_F(OverlayPanelTest, TheGalleryListPicksTheTappedPictureOrNoneWhenClosed) {
    PicturePickerPanel::Register(SharedFonts(), [this] { return screen; });
    // Each call adds one entry, so a callback that never came can be told from one that came with
    // no picture.
    std::vector<std::optional<std::filesystem::path>> picked;
    auto record = [&](std::optional<std::filesystem::path> path) { picked.push_back(std::move(path)); };
    // No files are written for these two paths, so the list has to be built from the paths alone.
    std::vector<std::filesystem::path> pictures{folder / "a" / "one.png", folder / "b" / "two.png"};

    PicturePickerPanel::Choose("Select an image", pictures, record);
    Step();
    auto* list = engine::SceneManager::Current().ActiveScene().Find("PicturePicker");
    ASSERT_NE(list, nullptr);
    // The keys are numbered from 0, so two pictures use Picture0 and Picture1. The third key
    // exists but is inactive, which is why it can still be found.
    EXPECT_FALSE(list->Find("Card/Picture2")->ActiveSelf()) << "only as many keys as pictures";
    TapKey(*list->Find("Card/Picture1"));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], pictures[1]);
    Step();

    PicturePickerPanel::Choose("Select an image", pictures, record);
    Step();
    // Looked up again, because the earlier pointer belongs to the list that was closed by the
    // pick.
    list = engine::SceneManager::Current().ActiveScene().Find("PicturePicker");
    ASSERT_NE(list, nullptr);
    TapKey(*list->Find("Card/CloseButton"));
    ASSERT_EQ(picked.size(), 2u);
    // Closing still calls back, exactly once and with an empty optional, so the caller is never
    // left waiting for an answer.
    EXPECT_FALSE(picked[1]);
}

}  // namespace
}  // namespace ui::development
