// The page on screen: touches land where the finger is on the page, the line art is drawn above
// the paint, and the finished picture holds both.

#include "cmake/build_tree.hpp"
#include "engine/core/clock.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elements/paint/paint_canvas_view.hpp"
#include "games/elements/paint/tests/paint_fixture.hpp"

#include <gtest/gtest.h>

namespace games::paint {
namespace {

// Drives a PaintCanvasView in a real scene through presses, drags and releases given in world
// coordinates, then checks the canvas pixels and the composed picture. The fixture builds the
// clock, runtime, scenes and view in that order, and World turns page pixels into the touch points
// the view expects. One test uses a baked page with line art, the other a blank sheet that is
// closed and reopened with its strokes.
constexpr glm::u8vec4 Green{30, 170, 80, 255};

class PaintCanvasViewTest : public testing::PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        auto& object = scenes->ActiveScene().CreateObject("Canvas");
        // Away from the origin, so a view that ignored its object's position would put touches in
        // the wrong place. Page pixel (20, 20) becomes world ((20 - 512) / 100 + 2, (20 - 384) /
        // 100 + 1) = (-2.92, -2.64).
        object.GetTransform().SetLocalPosition({2, 1, 0});
        view = &object.AddComponent<PaintCanvasView>();
        pack = engine::ContentPack::Open(PELLO_CONTENT_DIR);
    }
    void TearDown() override {
        // The scenes were built on the runtime, so they go first; the base comes last, as it
        // removes the log sink and the folder.
        scenes.reset();
        runtime.reset();
        PaintTest::TearDown();
    }
    // The world point over a page pixel of a 1024x768 page.
    static glm::vec2 World(glm::vec2 page) { return (page - glm::vec2(512, 384)) / 100.0f + glm::vec2(2, 1); }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    engine::Ref<engine::ContentPack> pack;
    // Belongs to the scene's object and dangles once the scenes are reset.
    PaintCanvasView* view = nullptr;
};

TEST_F(PaintCanvasViewTest, ABucketTapOnABakedPageFillsTheAreaUnderTheFingerBelowTheLines) {
    const auto art = LoadPageArt(*pack, "colouring_page_fish");
    view->Open({1024, 768}, art);
    ASSERT_GT(view->LinesRenderer()->SortingOrder(), view->PaintRenderer()->SortingOrder());
    EXPECT_EQ(view->LinesRenderer()->sprite->SourceTexture(), art.Lines->SourceTexture());
    EXPECT_EQ(view->LinesRenderer()->style.tint, art.LinesColour);
    const auto layers = view->Layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[1].Tint, art.LinesColour);
    int painted = 0;
    view->OnPainted.Add([&] { ++painted; });
    const glm::vec2 corner{20, 20};  // the sea, far from every line
    EXPECT_NEAR(view->ToPage(World(corner)).x, corner.x, 1e-3);
    view->SetStyle({PaintTool::Bucket, Green});
    view->Press(World(corner));
    view->Release();
    // A press and its release together report one painting, not two.
    EXPECT_EQ(painted, 1);
    const uint16_t sea = art.Regions.At(corner);
    ASSERT_NE(sea, 0);
    EXPECT_EQ(view->Canvas()->Pixels().At(20, 20), Green);
    // The finished picture: the paint under the line art, the ink where the lines are.
    const auto picture = view->Picture();
    const auto lines = pack->ReadPicture("colouring_page_fish");
    int ink = 0;
    // Every seventh pixel each way gives 110 * 147 = 16170 samples. Partly covered pixels are
    // skipped, because they blend ink and paint and equal neither.
    for (int y = 0; y < 768; y += 7)
        for (int x = 0; x < 1024; x += 7) {
            const auto line = lines.At(x, y);
            if (line.a == 255) {
                ++ink;
                EXPECT_EQ(picture.At(x, y), line) << x << "," << y;
            } else if (line.a == 0) {
                EXPECT_EQ(picture.At(x, y), view->Canvas()->Pixels().At(x, y)) << x << "," << y;
            }
        }
    // Guards against a pass in which hardly any sample hit a line.
    EXPECT_GT(ink, 100);
    EXPECT_EQ(view->Icon({400, 300}).Size(), glm::ivec2(400, 300));
}

TEST_F(PaintCanvasViewTest, AStrokeFollowsTheFingerAndSavedStrokesComeBackOnABlankSheet) {
    view->Open({1024, 768});
    EXPECT_EQ(view->LinesRenderer()->sprite, nullptr);
    view->SetStyle({PaintTool::Brush, Green, 20});
    view->Press(World({100, 100}));
    view->Drag(World({300, 100}));
    view->Release();
    view->Drag(World({300, 400}));  // after the release: nothing
    const auto& paint = view->Canvas()->Pixels();
    EXPECT_EQ(paint.At(200, 100), Green);
    // (300, 300) lies on the way from (300, 100) to (300, 400), so white here shows that the late
    // drag drew nothing.
    EXPECT_EQ(paint.At(300, 300), PaperWhite);
    EXPECT_TRUE(view->Contains(World({1, 1})));
    EXPECT_FALSE(view->Contains(World({-1, 1})));
    // A copy, since paint refers to the canvas's own pixels and the page is closed next.
    const auto strokes = paint;
    view->Close();
    EXPECT_FALSE(view->IsOpen());
    view->Open({1024, 768}, {}, strokes);
    EXPECT_EQ(view->Canvas()->Pixels().At(200, 100), Green);
    EXPECT_TRUE(view->Canvas()->IsEdited());
    // Saved strokes must have the page's size; 8x8 is refused rather than scaled.
    EXPECT_THROW(view->Open({1024, 768}, {}, engine::Image(8, 8)), std::invalid_argument);
}

}  // namespace
}  // namespace games::paint
