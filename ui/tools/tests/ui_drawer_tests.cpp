#include "engine/scene/scene_object.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/tools/ui_drawer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace ui::tools {
namespace {

class UIDrawerTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        ui::testing::OffscreenWindow().MakeCurrent();  // textures need a drawing context
        TweenSceneTest::SetUp();
        events.emplace(*runtime, nullptr, glm::ivec2{400, 300});
        auto& root = Create("Canvas");
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.Fit({400, 300});
        auto& board = scenes->ActiveScene().CreateObject("Board", &root);
        auto& rect = board.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({100, 80});
        rect.SetAnchoredPosition({50, 40});
        auto& image = board.AddComponent<engine::UiRawImage>();
        drawer = &board.AddComponent<UIDrawer>();
        drawer->_hostCanvas = &canvas;
        drawer->_imageLeftCorner = &board;
        drawer->_rawImage = &image;
        drawer->_brushRadius = 3;
        Frames(1);
    }
    void TearDown() override {
        events.reset();
        TweenSceneTest::TearDown();
    }
    // Painted texture pixels along a row.
    std::vector<int> PaintedColumns(int row) {
        std::vector<int> columns;
        const auto& pixels = drawer->Texture()->Pixels();
        for (int x = 0; x < pixels.Width(); ++x)
            if (pixels.At(x, row).a != 0) columns.push_back(x);
        return columns;
    }
    glm::vec2 Screen(glm::vec2 texturePoint) const { return texturePoint + glm::vec2(50, 40); }

    std::optional<engine::EventSystem> events;
    UIDrawer* drawer = nullptr;
};

TEST_F(UIDrawerTest, AStrokeStampsDiscsEveryTwoPixelsAndANewTouchStartsAnewStroke) {
    ASSERT_EQ(drawer->Texture()->Size(), glm::ivec2(100, 80));
    EXPECT_FALSE(drawer->IsUserDrawn());
    drawer->PaintAt(Screen({10, 10}));
    drawer->PaintAt(Screen({20, 10}));
    EXPECT_TRUE(drawer->IsUserDrawn());
    std::vector<int> stroke;
    for (int x = 8; x <= 22; ++x) stroke.push_back(x);  // discs at 10, 12 ... 20 reach two columns out
    EXPECT_EQ(PaintedColumns(10), stroke);

    drawer->EndStroke();
    drawer->PaintAt(Screen({60, 50}));  // no line back to the last stroke
    EXPECT_EQ(PaintedColumns(50), (std::vector<int>{58, 59, 60, 61, 62}));
    EXPECT_TRUE(PaintedColumns(30).empty());
}

TEST_F(UIDrawerTest, BrushesOfNoAndOnePixelAndAFingerOffTheBoardKeepsTheStrokeOpen) {
    drawer->_brushRadius = 0;
    drawer->PaintAt(Screen({30, 30}));
    EXPECT_TRUE(PaintedColumns(30).empty());
    EXPECT_TRUE(PaintedColumns(29).empty());
    drawer->EndStroke();
    drawer->_brushRadius = 1;
    drawer->PaintAt(Screen({40, 30}));
    EXPECT_EQ(PaintedColumns(29), std::vector<int>{40});
    EXPECT_EQ(PaintedColumns(30), std::vector<int>{40});
    EXPECT_TRUE(PaintedColumns(31).empty());
    drawer->EndStroke();

    // A finger: down on the board, off it, back on: a line joins where it left and came back.
    drawer->_brushRadius = 2;
    events->Press(engine::MouseTouchId, Screen({10, 60}));
    Frames(1);
    events->Move(engine::MouseTouchId, Screen({-30, 60}));  // off the board: nothing painted
    Frames(1);
    events->Move(engine::MouseTouchId, Screen({30, 60}));
    Frames(1);
    events->Release(engine::MouseTouchId, Screen({30, 60}));
    Frames(1);
    auto row = PaintedColumns(60);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.front(), 9);  // a radius of 2 reaches one column to the left, one to the right
    EXPECT_EQ(row.back(), 31);
    EXPECT_EQ(row.size(), 23u);  // one unbroken line
}

TEST(QRCodeTest, TheCodeReadsTheRightWayRoundWithItsLightModulesTransparent) {
    ui::testing::OffscreenWindow().MakeCurrent();
    auto image = QRCodeGenerator::QrImage("https://pello.example/link?code=1234");
    ASSERT_EQ(image.Size(), glm::ivec2(256, 256));
    // Picture pixels from the top left; the image counts rows from the bottom.
    auto at = [&](int x, int y) { return image.At(x, 255 - y); };
    const glm::u8vec4 dark{233, 226, 253, 255}, clear{0};
    int module = 256 / 29;  // the text needs version 3: 29 modules
    // A finder pattern: a dark corner module, a light ring inside it, a dark centre.
    auto finderAt = [&](int x0, int y0, int dx, int dy) {
        auto sample = [&](int mx, int my) {
            return at(x0 + dx * (mx * module + module / 2), y0 + dy * (my * module + module / 2));
        };
        return sample(0, 0) == dark && sample(1, 1) == clear && sample(3, 3) == dark && sample(5, 1) == clear;
    };
    EXPECT_TRUE(finderAt(0, 0, 1, 1));
    EXPECT_TRUE(finderAt(255, 0, -1, 1));
    EXPECT_TRUE(finderAt(0, 255, 1, -1));
    EXPECT_FALSE(finderAt(255, 255, -1, -1));
    const char* folder = std::getenv("PELLO_PICTURES");
    image.SavePng(std::filesystem::path(folder ? folder : ::testing::TempDir()) / "ui_qr_code.png");
    auto texture = QRCodeGenerator::GenerateQr("hello");
    EXPECT_EQ(texture->Size(), glm::ivec2(256, 256));
}

}  // namespace
}  // namespace ui::tools
