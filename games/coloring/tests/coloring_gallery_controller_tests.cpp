// Saving a coloured page to the gallery: the framed page is what reaches the gallery, each tap and
// its outcome are reported once, and a refused permission saves nothing.

#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/coloring/coloring_gallery_controller.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "integrations/analytics/statistic.hpp"

#include <gtest/gtest.h>

namespace games::coloring {
namespace {

constexpr glm::u8vec4 Red{255, 0, 0, 255};
constexpr glm::u8vec4 Blue{20, 60, 230, 255};

class FakeGallery final : public core::gallery::IGalleryProvider {
public:
    core::gallery::GalleryPermission answer = core::gallery::GalleryPermission::Authorized;
    bool succeeds = true;
    std::vector<std::pair<engine::Ref<engine::Texture>, std::string>> saved;  // picture, album/file

    core::gallery::GalleryPermission Permission() const override { return answer; }
    core::gallery::GalleryPermission RequestPermission() override { return answer; }
    core::gallery::GalleryPermission Save(const engine::Ref<engine::Texture>& texture, const std::string& albumName,
                                          const std::string& fileName, core::gallery::SaveCallback callback) override {
        saved.emplace_back(texture, albumName + "/" + fileName);
        if (callback) callback(succeeds, fileName);
        return answer;
    }
};

class SentEvents final : public integrations::IAnalyticService {
public:
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        events.push_back(name + " " + data.dump());
    }
    std::string TypeName() const override { return "SentEvents"; }
    std::vector<std::string> events;
};

class ColoringGalleryTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        integrations::Statistic::AddAnalyticService(sent);
        // The frame scene, far from the main view: a red frame round the picture's middle half.
        auto& cameraObject = Create("FrameCamera");
        cameraObject.GetTransform().SetLocalPosition({100, 100, -10});
        auto& frameCamera = cameraObject.AddComponent<engine::SceneCamera>();
        frameCamera.SetOrthographicSize(1);
        frameCamera.depth = -1;
        frameCamera.clearColor = glm::vec4(1, 0, 0, 1);
        auto& canvasObject = Create("FrameCanvas");
        auto& canvas = canvasObject.AddComponent<engine::Canvas>();
        canvas.mode = engine::CanvasMode::Camera;
        canvas.camera = &frameCamera;
        auto& inside = scene->CreateObject("Inside", &canvasObject);
        auto& rect = inside.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
        rect.SetSizeDelta({0, 0});
        auto& image = inside.AddComponent<engine::UiRawImage>();
        frame = &Create("Frame").AddComponent<layout::ScreenContentFrameRenderer>();
        frame->frameRenderCamera = &frameCamera;
        frame->targetTexture = &image;
        frame->frameRenderTextureSize = {128, 96};

        page = &Create("Page").AddComponent<paint::PaintCanvasView>();
        page->Open({64, 48}, nullptr);
        page->SetStyle({paint::PaintTool::Brush, Blue, 200});
        page->Press(page->GetTransform().Position());
        page->Release();

        controller = &Create("Gallery").AddComponent<ColoringGalleryController>();
        controller->_albumName = "Pello";
        controller->Construct(gallery);
        controller->Initialize(page, frame, "animals_cat");
        Step();
    }
    void TearDown() override {
        integrations::Statistic::Reset();
        DrawnSceneTest::TearDown();
    }

    std::shared_ptr<FakeGallery> gallery = std::make_shared<FakeGallery>();
    std::shared_ptr<SentEvents> sent = std::make_shared<SentEvents>();
    layout::ScreenContentFrameRenderer* frame = nullptr;
    paint::PaintCanvasView* page = nullptr;
    ColoringGalleryController* controller = nullptr;
};

TEST_F(ColoringGalleryTest, TheSavedPictureDecodesToTheFramedPage) {
    auto task = controller->SaveToGalleryAsync();
    Step(4);
    ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    ASSERT_EQ(gallery->saved.size(), 1u);
    EXPECT_EQ(gallery->saved[0].second, "Pello/animals_cat");
    const auto png = gallery->saved[0].first->Pixels().EncodePng();
    const auto decoded = engine::Image::Decode(png, "saved picture");
    ASSERT_EQ(decoded.Size(), glm::ivec2(128, 96));
    EXPECT_TRUE(engine::testing::PixelNear(decoded, 3, 3, Red, 8)) << "the frame";
    EXPECT_TRUE(engine::testing::PixelNear(decoded, 64, 48, Blue, 8)) << "the painted page inside it";
    EXPECT_EQ(sent->events,
              (std::vector<std::string>{R"(download_coloring_tap {"level_id":"animals_cat"})",
                                        R"(download_coloring_result {"status":"success","level_id":"animals_cat"})"}));
}

TEST_F(ColoringGalleryTest, ARefusedPermissionOrAFailedSaveIsReportedWithItsError) {
    gallery->answer = core::gallery::GalleryPermission::Denied;
    auto refused = controller->SaveToGalleryAsync();
    Step(2);
    EXPECT_EQ(refused.Status(), engine::TaskStatus::Succeeded);
    EXPECT_TRUE(gallery->saved.empty());
    gallery->answer = core::gallery::GalleryPermission::Authorized;
    gallery->succeeds = false;
    auto failed = controller->SaveToGalleryAsync();
    Step(4);
    EXPECT_EQ(gallery->saved.size(), 1u);
    EXPECT_EQ(
        sent->events,
        (std::vector<std::string>{
            R"(download_coloring_tap {"level_id":"animals_cat"})",
            R"(download_coloring_result {"status":"failed","level_id":"animals_cat","error":"gallery_access_denied"})",
            R"(download_coloring_tap {"level_id":"animals_cat"})",
            R"(download_coloring_result {"status":"failed","level_id":"animals_cat","error":"something_wrong"})"}));
}

}  // namespace
}  // namespace games::coloring
