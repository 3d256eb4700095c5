#include "engine/scene/scene_object.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/tools/testing/qr_reader.hpp"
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

// The code is dark on opaque white with a quiet zone of four modules or more on every side, and a
// camera's decoder reads back the text it was made of, short or as long as an account's link.
TEST(QRCodeTest, TheCodeIsDarkOnWhiteInsideItsQuietZoneAndReadsBack) {
    ui::testing::OffscreenWindow().MakeCurrent();
    const std::vector<std::string> texts = {
        "https://pello.example/link?code=1234",
        "https://link.pello.test/install?pid=second_device&af_dp=pello%3A%2F%2Fsign-in&second_device_token=" +
            std::string(320, 'T'),
    };
    EXPECT_EQ(QRCodeGenerator::DarkColor.a, 255);
    EXPECT_EQ(QRCodeGenerator::LightColor.a, 255);
    EXPECT_GE(testing::ContrastRatio(QRCodeGenerator::DarkColor, QRCodeGenerator::LightColor), 7);
    for (const auto& text : texts) {
        SCOPED_TRACE(text.size());
        auto image = QRCodeGenerator::QrImage(text);
        ASSERT_EQ(image.Size(), glm::ivec2(256, 256));
        EXPECT_EQ(testing::ReadQrCodes(image), std::vector<std::string>{text});
        // Picture pixels from the top left; the image counts rows from the bottom.
        auto at = [&](int x, int y) { return image.At(x, 255 - y); };
        int top = 256, left = 256, right = -1, bottom = -1;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                auto pixel = at(x, y);
                ASSERT_TRUE(pixel == QRCodeGenerator::DarkColor || pixel == QRCodeGenerator::LightColor);
                if (pixel != QRCodeGenerator::DarkColor) continue;
                top = std::min(top, y), left = std::min(left, x);
                bottom = std::max(bottom, y), right = std::max(right, x);
            }
        // The top left finder pattern's top edge is seven modules wide.
        int run = 0;
        while (at(left + run, top) == QRCodeGenerator::DarkColor) ++run;
        const int module = run / 7;
        ASSERT_GT(module, 0);
        for (int margin : {top, left, 255 - bottom, 255 - right}) EXPECT_GE(margin, 4 * module);
        const char* folder = std::getenv("PELLO_PICTURES");
        image.SavePng(std::filesystem::path(folder ? folder : ::testing::TempDir()) / "ui_qr_code.png");
    }
    auto texture = QRCodeGenerator::GenerateQr("hello");
    EXPECT_EQ(texture->Size(), glm::ivec2(256, 256));
}

}  // namespace
}  // namespace ui::tools
