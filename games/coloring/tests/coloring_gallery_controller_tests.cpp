// Saving a coloured page to the gallery: the framed page is what reaches the gallery, each tap and
// its outcome are reported once, a refused permission saves nothing, and a note tells the child how
// the save went.

#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "games/coloring/coloring_gallery_controller.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/frame_scene.hpp"
#include "integrations/analytics/statistic.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::coloring {
namespace {

constexpr glm::u8vec4 Red{255, 0, 0, 255};
constexpr glm::u8vec4 Blue{20, 60, 230, 255};
constexpr glm::u8vec4 Ink{0x2f, 0x3a, 0x4a, 255};

class FakeGallery final : public core::gallery::IGalleryProvider {
public:
    core::gallery::GalleryPermission answer = core::gallery::GalleryPermission::Authorized;
    bool succeeds = true;
    std::vector<std::pair<engine::Image, std::string>> saved;  // picture, album/file
    std::vector<engine::Ref<engine::Texture>> textures;
    // A save that completes when the test says, as one written on a thread of its own.
    bool later = false;
    core::gallery::SaveCallback pending;

    core::gallery::GalleryPermission Permission() const override { return answer; }
    core::gallery::GalleryPermission RequestPermission() override { return answer; }
    core::gallery::GalleryPermission Save(const engine::Ref<engine::Texture>& texture, const std::string& albumName,
                                          const std::string& fileName, core::gallery::SaveCallback callback) override {
        // Held, as a gallery holds a texture while it writes the picture.
        textures.push_back(texture);
        return SavePixels(texture->CopyPixels(), albumName, fileName, std::move(callback));
    }
    core::gallery::GalleryPermission SavePixels(engine::Image pixels, const std::string& albumName,
                                                const std::string& fileName,
                                                core::gallery::SaveCallback callback) override {
        saved.emplace_back(std::move(pixels), albumName + "/" + fileName);
        if (later)
            pending = std::move(callback);
        else if (callback)
            callback(succeeds, fileName);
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

namespace loc = services::localization;

// The notes' texts in English.
class GalleryNoteTexts final : public loc::ILocalizationSystem {
public:
    loc::Language GetLanguage() const override { return loc::Language::English; }
    void SetLanguage(loc::Language) override {}
    std::vector<loc::Language> AvailableLanguages() const override { return {loc::Language::English}; }
    const loc::LocalizationSettings* CurrentSettings() const override { return &_english; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const loc::LocalizationSettings& GetSettings(loc::Language) const override { return _english; }
    std::string GetText(const std::string& key) override { return _texts.at(key); }
    std::string GetText(const std::string& key, loc::Language&) override { return _texts.at(key); }
    std::string GetTextIn(const std::string& key, loc::Language) override { return _texts.at(key); }
    bool IsInitialized() const override { return true; }
    void Initialize(std::shared_ptr<const loc::LocalizationSettingsStorage>,
                    std::shared_ptr<loc::ILocalizationDescriptorsProvider>) override {}

private:
    loc::LocalizationSettings _english;
    engine::Event<> _changed;
    std::map<std::string, std::string> _texts{{"saved_to_gallery", "Saved to the photo gallery"},
                                              {"something_wrong_message", "Something went wrong."},
                                              {"gallery_access_denied", "The photo gallery is not allowed"}};
};

class ColoringGalleryTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        integrations::Statistic::AddAnalyticService(sent);
        // The frame scene, far from the main view: a red frame round the picture's middle half.
        frame = games::testing::CreateFrameScene(*scene, {128, 96}, "Frame").renderer;

        // The page: blue paint under line art that is an ink bar down its middle, held as the baked
        // pages' is, its coverage alone tinted with its colour.
        engine::Image lines(64, 48, glm::u8vec4(0));
        lines.Fill({28, 0, 8, 48}, glm::u8vec4(255));
        paint::PageArt art;
        art.Lines = engine::Sprite::Whole(engine::Texture::FromImage(std::move(lines), {.alphaOnly = true}));
        art.LinesColour = glm::vec4(Ink) / 255.0f;
        page = &Create("Page").AddComponent<paint::PaintCanvasView>();
        page->Open({64, 48}, std::move(art));
        page->SetStyle({paint::PaintTool::Brush, Blue, 200});
        page->Press(page->GetTransform().Position());
        page->Release();

        controller = &Create("Gallery").AddComponent<ColoringGalleryController>();
        controller->_albumName = "Pello";
        auto fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        controller->Construct(gallery, std::make_shared<ui::information::InformationViewBuilder>(
                                           fonts, std::make_shared<GalleryNoteTexts>()));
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
    const auto png = gallery->saved[0].first.EncodePng();
    const auto decoded = engine::Image::Decode(png, "saved picture");
    ASSERT_EQ(decoded.Size(), glm::ivec2(128, 96));
    EXPECT_TRUE(engine::testing::PixelNear(decoded, 3, 3, Red, 8)) << "the frame";
    EXPECT_TRUE(engine::testing::PixelNear(decoded, 80, 48, Blue, 8)) << "the painted page inside it";
    EXPECT_TRUE(engine::testing::PixelNear(decoded, 64, 48, Ink, 8)) << "its line art over the paint, in its colour";
    EXPECT_EQ(sent->events,
              (std::vector<std::string>{R"(download_coloring_tap {"level_id":"animals_cat"})",
                                        R"(download_coloring_result {"status":"success","level_id":"animals_cat"})"}));
}

// The frame draws the page's own layers: no copy of the page is made, and the frame's texture is
// let go once read, so that a save holds one frame's worth of texture at most (the second save's:
// the first also draws its note), and none once read: the gallery is given the pixels alone.
TEST_F(ColoringGalleryTest, ASaveHoldsNoCopyOfThePageNorTheFrameTwice) {
    auto first = controller->SaveToGalleryAsync();
    Step(4);
    ASSERT_EQ(first.Status(), engine::TaskStatus::Succeeded);
    const int64_t before = engine::Texture::AliveBytes();
    int64_t most = before;
    auto second = controller->SaveToGalleryAsync();
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        most = std::max(most, engine::Texture::AliveBytes());
    }
    ASSERT_EQ(second.Status(), engine::TaskStatus::Succeeded);
    EXPECT_LE(most - before, int64_t{128} * 96 * 4);
    ASSERT_EQ(gallery->saved.size(), 2u);
    EXPECT_EQ(engine::Texture::AliveBytes(), before) << "the picture saved is held by no texture";
}

// While the frame and its pixels are held, the page keeps its paint on the GPU alone; painted again,
// it has it back as it was.
TEST_F(ColoringGalleryTest, ThePaintIsHeldOnTheGpuAloneWhileFramedAndComesBackToBePainted) {
    const engine::Image painted = page->Canvas()->Pixels();
    auto task = controller->SaveToGalleryAsync();
    EXPECT_FALSE(page->Canvas()->Texture()->HoldsPixels());
    Step(4);
    ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    ASSERT_EQ(gallery->saved.size(), 1u);
    EXPECT_TRUE(engine::testing::PixelNear(gallery->saved[0].first, 80, 48, Blue, 8));
    page->SetStyle({paint::PaintTool::Eraser, Blue, 8});
    page->Press(page->GetTransform().Position());
    page->Release();
    const auto& paint = page->Canvas()->Pixels();
    EXPECT_EQ(paint.At(32, 24), paint::PaperWhite);
    EXPECT_EQ(paint.At(4, 4), painted.At(4, 4));
    EXPECT_EQ(paint.At(60, 44), painted.At(60, 44));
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

TEST_F(ColoringGalleryTest, TheNoteSaysWhetherThePictureWasSavedOrNot) {
    using ui::information::MessageType;
    struct Case {
        core::gallery::GalleryPermission answer;
        bool succeeds;
        std::string text;
        bool failed;
    };
    for (const auto& [answer, succeeds, text, failed] :
         {Case{core::gallery::GalleryPermission::Authorized, true, "Saved to the photo gallery", false},
          Case{core::gallery::GalleryPermission::Authorized, false, "Something went wrong.", true},
          Case{core::gallery::GalleryPermission::Denied, true, "The photo gallery is not allowed", true}}) {
        SCOPED_TRACE(text);
        gallery->answer = answer;
        gallery->succeeds = succeeds;
        auto task = controller->SaveToGalleryAsync();
        Step(4);
        ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
        auto* note = controller->Note();
        ASSERT_NE(note, nullptr) << "a save shows its note";
        EXPECT_EQ(note->massageText->Text(), "<b>" + text + "</b>") << "the note's bold text";
        // A failure in the error's colour, with the error's icon; a success in the success's.
        const auto& binds = note->messageViewBinds;
        const auto bind = std::find_if(binds.begin(), binds.end(), [&](const auto& candidate) {
            return candidate.MessageType == (failed ? MessageType::Error : MessageType::Success);
        });
        ASSERT_NE(bind, binds.end());
        EXPECT_EQ(note->massageText->Settings().color, bind->Color);
        EXPECT_EQ(note->icon->sprite, bind->Sprite);
        // At the foot of the screen, clear of the way out in its top corner.
        const auto corners = note->massageText->Owner().GetComponent<engine::RectTransform>()->WorldCorners();
        for (const auto& corner : corners) EXPECT_LT(corner.y, ScreenSize.y / 2.0f);
        Step(70);
        EXPECT_GT(note->canvasGroup->alpha, 0.99f) << "faded in and kept in sight for a while";
    }
    controller->HideNote();
    EXPECT_EQ(controller->Note()->canvasGroup->alpha, 0) << "gone with the page";
}

// A picture still being written when the page is left tells how it went, but shows no note on
// the screen the child went to.
TEST_F(ColoringGalleryTest, ASaveThatEndsAfterThePageWasLeftShowsNoNote) {
    gallery->later = true;
    bool saved = false;
    controller->Saved.Add([&](bool success) { saved = success; });
    auto task = controller->SaveToGalleryAsync();
    Step(4);
    ASSERT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    ASSERT_TRUE(gallery->pending);
    controller->HideNote();
    gallery->pending(true, "animals_cat");
    Step(4);
    EXPECT_TRUE(saved);
    EXPECT_EQ(controller->Note(), nullptr) << "no note was drawn";
    EXPECT_EQ(sent->events.back(), R"(download_coloring_result {"status":"success","level_id":"animals_cat"})");
}

}  // namespace
}  // namespace games::coloring
