// The paint layer: the bucket keeps to its area, the tips leave their own coverage, the eraser
// gives the paper back, and only what changed goes to the GPU.

#include "games/elements/paint/paint_canvas.hpp"
#include "games/elements/paint/tests/paint_fixture.hpp"

#include <gtest/gtest.h>

namespace games::paint {
namespace {

constexpr glm::u8vec4 Red{220, 30, 40, 255};

// 24x16: a frame of line (0) around three areas. Area 1 is a U whose arms reach up on both sides
// of area 2, so area 2 lies inside area 1's rectangle; area 3 is the strip to the right. A line
// column stands between each.
//   x: 0 line | 1-15 area 1 / 2 | 16 line | 17-22 area 3 | 23 line
RegionMap UPage() {
    const glm::ivec2 size{24, 16};
    std::vector<uint16_t> labels(static_cast<size_t>(size.x) * size.y, 0);
    auto set = [&](int x, int y, uint16_t region) { labels[static_cast<size_t>(y) * size.x + x] = region; };
    for (int y = 1; y < 15; ++y) {
        for (int x = 1; x < 16; ++x) {
            const bool inner = x >= 5 && x <= 11 && y >= 5;
            const bool wall = ((x == 4 || x == 12) && y >= 4) || (y == 4 && x >= 4 && x <= 12);
            set(x, y, wall ? 0 : inner ? 2 : 1);
        }
        for (int x = 17; x < 23; ++x) set(x, y, 3);
    }
    return RegionMap(size, std::move(labels));
}

using PaintCanvasTest = testing::PaintTest;

TEST_F(PaintCanvasTest, BucketChangesExactlyTheTappedAreaOfEveryArea) {
    const auto regions = UPage();
    ASSERT_EQ(regions.Count(), 3);
    for (uint16_t region = 1; region <= regions.Count(); ++region) {
        SCOPED_TRACE(region);
        PaintCanvas canvas(regions.Size(), regions);
        const auto bounds = regions.Bounds(region);
        glm::ivec2 tap{-1};
        for (int y = bounds.y; y < bounds.y + bounds.height && tap.x < 0; ++y)
            for (int x = bounds.x; x < bounds.x + bounds.width && tap.x < 0; ++x)
                if (regions.At({x, y}) == region) tap = {x, y};
        EXPECT_EQ(canvas.Fill(glm::vec2(tap) + 0.5f, Red), bounds);
        for (int y = 0; y < regions.Size().y; ++y)
            for (int x = 0; x < regions.Size().x; ++x)
                ASSERT_EQ(canvas.Pixels().At(x, y), regions.At({x, y}) == region ? Red : PaperWhite) << x << "," << y;
    }
}

// A page of more than 255 areas keeps two bytes a pixel: the bucket finds its areas there too, an
// area running along several rows.
TEST_F(PaintCanvasTest, TheBucketFillsTheAreaOfAPageOfManyAreas) {
    const glm::ivec2 size{300, 3};
    std::vector<uint16_t> labels(static_cast<size_t>(size.x) * size.y, 0);
    for (int x = 0; x < size.x; ++x) {
        labels[x] = static_cast<uint16_t>(x + 1);                       // the bottom row, one area a pixel
        labels[static_cast<size_t>(size.x) * 2 + x] = x % 2 ? 0 : 300;  // the top row: every other pixel
    }
    const RegionMap regions(size, std::move(labels));
    PaintCanvas canvas(size, regions);
    EXPECT_EQ(canvas.Fill({4.5f, 2.5f}, Red), regions.Bounds(300));
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            ASSERT_EQ(canvas.Pixels().At(x, y), regions.At({x, y}) == 300 ? Red : PaperWhite) << x << "," << y;
}

// A page of up to 255 areas keeps a byte a pixel; more areas take two, and every number reads back.
TEST_F(PaintCanvasTest, ARegionMapKeepsAByteAPixelWhileItsAreasFitOne) {
    for (const int areas : {3, 255, 256, 300}) {
        SCOPED_TRACE(areas);
        const glm::ivec2 size{areas, 2};
        std::vector<uint16_t> labels(static_cast<size_t>(size.x) * size.y, 0);
        for (int x = 0; x < areas; ++x) labels[x] = static_cast<uint16_t>(x + 1);  // the bottom row
        const RegionMap map(size, labels);
        EXPECT_EQ(map.Count(), areas);
        EXPECT_EQ(map.LabelBytes(), labels.size() * (areas <= 255 ? 1 : 2));
        for (int x = 0; x < areas; ++x) {
            ASSERT_EQ(map.At({x, 0}), x + 1);
            ASSERT_EQ(map.At({x, 1}), 0);
        }
    }
}

TEST_F(PaintCanvasTest, BucketOnALineOrOffThePageOrWithoutRegionsChangesNothing) {
    PaintCanvas canvas({24, 16}, UPage());
    for (glm::vec2 at : {glm::vec2{0.5f, 0.5f}, glm::vec2{4.5f, 8.5f}, glm::vec2{-3, 4}, glm::vec2{30, 4}})
        EXPECT_TRUE(canvas.Fill(at, Red).IsEmpty()) << at.x;
    PaintCanvas plain({24, 16});
    EXPECT_TRUE(plain.Fill({8, 8}, Red).IsEmpty());
    EXPECT_FALSE(canvas.IsEdited());
    EXPECT_FALSE(plain.IsEdited());
}

TEST_F(PaintCanvasTest, BrushAndMarkerLeaveTheirOwnCoverage) {
    // One dab of size 20 at the middle of the page: the brush is round and opaque, the marker
    // square and translucent.
    struct Expected {
        PaintTool tool;
        bool opaqueMiddle;
        bool coversCorner;  // 8 px along both axes from the middle: outside a circle of radius 10
    };
    for (const auto& [tool, opaqueMiddle, coversCorner] :
         {Expected{PaintTool::Brush, true, false}, Expected{PaintTool::Marker, false, true}}) {
        SCOPED_TRACE(static_cast<int>(tool));
        PaintCanvas canvas({64, 64});
        canvas.BeginStroke({tool, Red, 20}, {32, 32});
        canvas.EndStroke();
        const auto middle = canvas.Pixels().At(32, 32);
        EXPECT_EQ(middle == Red, opaqueMiddle);
        EXPECT_NE(middle, PaperWhite);
        EXPECT_EQ(canvas.Pixels().At(32 + 8, 32 + 8) != PaperWhite, coversCorner);
        EXPECT_EQ(canvas.Pixels().At(32 + 12, 32), PaperWhite);
    }
}

TEST_F(PaintCanvasTest, AMarkerStrokeDoesNotDarkenWhereItPassesTwiceButASecondStrokeDoes) {
    PaintCanvas canvas({64, 64});
    const PaintStyle marker{PaintTool::Marker, Red, 10};
    canvas.BeginStroke(marker, {10, 32});
    canvas.StrokeTo({50, 32});
    const auto once = canvas.Pixels().At(30, 32);
    canvas.StrokeTo({10, 32});
    canvas.StrokeTo({50, 32});
    EXPECT_EQ(canvas.Pixels().At(30, 32), once);
    canvas.EndStroke();
    canvas.BeginStroke(marker, {10, 32});
    canvas.StrokeTo({50, 32});
    EXPECT_LT(canvas.Pixels().At(30, 32).g, once.g);
    // Slow (many small moves) and quick (one move) strokes leave the same line.
    PaintCanvas slow({64, 64}), quick({64, 64});
    slow.BeginStroke(marker, {10, 20});
    for (float x = 10.5f; x <= 50; x += 0.5f) slow.StrokeTo({x, 20});
    quick.BeginStroke(marker, {10, 20});
    quick.StrokeTo({50, 20});
    EXPECT_EQ(slow.Pixels().At(30, 20), quick.Pixels().At(30, 20));
    EXPECT_EQ(slow.Pixels().At(30, 23), quick.Pixels().At(30, 23));
}

TEST_F(PaintCanvasTest, ErasingEverythingPaintedMakesThePageUneditedAgain) {
    PaintCanvas canvas({24, 16}, UPage());
    canvas.Fill({20, 8}, Red);
    canvas.BeginStroke({PaintTool::Brush, Red, 6}, {2, 2});
    canvas.StrokeTo({14, 12});
    canvas.EndStroke();
    EXPECT_TRUE(canvas.IsEdited());
    canvas.BeginStroke({PaintTool::Eraser, Red, 12}, {0, 0});
    for (float y = 0; y <= 16; y += 4) {
        canvas.StrokeTo({24, y});
        canvas.StrokeTo({0, y + 2});
    }
    canvas.EndStroke();
    EXPECT_FALSE(canvas.IsEdited());
}

TEST_F(PaintCanvasTest, OnlyTheChangedRectangleIsSentToTheGpu) {
    PaintCanvas canvas({256, 128});
    auto& texture = *canvas.Texture();
    texture.Upload();
    canvas.TakeChanged();
    const auto before = texture.UploadedPixels();
    canvas.BeginStroke({PaintTool::Brush, Red, 10}, {100, 60});
    canvas.StrokeTo({120, 64});
    const auto changed = canvas.TakeChanged();
    EXPECT_EQ(texture.DirtyRect(), changed);
    EXPECT_LE(changed.width, 20 + 10 + 4);
    EXPECT_LE(changed.height, 4 + 10 + 4);
    texture.Upload();
    EXPECT_EQ(texture.UploadedPixels() - before, static_cast<uint64_t>(changed.width) * changed.height);
    EXPECT_TRUE(canvas.TakeChanged().IsEmpty());
}

TEST_F(PaintCanvasTest, TheExportedPictureIsThePaintUnderTheLinesAndSurvivesPng) {
    PaintCanvas canvas({24, 16}, UPage());
    canvas.Fill({20, 8}, Red);
    engine::Image lines(24, 16, glm::u8vec4(0));
    lines.Fill({16, 0, 1, 16}, {0, 0, 0, 255});  // a black line over the paint's edge
    lines.Set(20, 8, {0, 0, 0, 128});            // a half-covering one over the red
    const auto picture = canvas.Export(&lines);
    EXPECT_EQ(picture.At(16, 5), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(picture.At(21, 8), Red);
    EXPECT_EQ(picture.At(20, 8), glm::u8vec4(110, 15, 20, 255));
    EXPECT_EQ(picture.At(2, 2), PaperWhite);
    const auto png = picture.EncodePng();
    const auto decoded = engine::Image::Decode(png, "picture");
    ASSERT_EQ(decoded.Size(), picture.Size());
    EXPECT_TRUE(std::equal(decoded.Bytes().begin(), decoded.Bytes().end(), picture.Bytes().begin()));
    // The icon, made without the picture, is the picture scaled: to a size that divides the page
    // and to one that does not.
    for (const glm::ivec2 size : {glm::ivec2(6, 4), glm::ivec2(7, 5), glm::ivec2(24, 16)}) {
        const auto icon = canvas.Icon(&lines, size);
        const auto scaled = ScaledImage(picture, size);
        ASSERT_EQ(icon.Size(), size);
        EXPECT_TRUE(std::equal(icon.Bytes().begin(), icon.Bytes().end(), scaled.Bytes().begin())) << size.x;
    }
    EXPECT_EQ(canvas.Icon(nullptr, {1, 1}).At(0, 0), ScaledImage(canvas.Pixels(), {1, 1}).At(0, 0));
    EXPECT_THROW((void)canvas.Icon(&lines, {0, 4}), std::invalid_argument);
    const auto halved = picture.Halved();
    EXPECT_THROW((void)canvas.Icon(&halved, {6, 4}), std::invalid_argument);
}

// A page opened with its saved paint takes those pixels as they are, with no copy of the page.
TEST_F(PaintCanvasTest, SavedPaintIsTakenInWithoutACopy) {
    engine::Image saved(24, 16, PaperWhite);
    saved.Set(3, 2, Red);
    const uint8_t* savedBytes = saved.Bytes().data();
    auto canvas = PaintCanvas::FromPaint(std::move(saved), UPage());
    EXPECT_EQ(canvas->Pixels().Bytes().data(), savedBytes);
    EXPECT_TRUE(canvas->IsEdited());
    EXPECT_THROW(PaintCanvas::FromPaint(engine::Image(8, 8), UPage()), std::invalid_argument);
}

TEST_F(PaintCanvasTest, MismatchedSizesAndABucketStrokeAreRefused) {
    EXPECT_THROW(PaintCanvas({0, 10}), std::invalid_argument);
    EXPECT_THROW(PaintCanvas({10, 10}, UPage()), std::invalid_argument);
    PaintCanvas canvas({24, 16});
    EXPECT_THROW(canvas.BeginStroke({PaintTool::Bucket, Red, 4}, {1, 1}), std::invalid_argument);
    EXPECT_THROW(canvas.SetPixels(engine::Image(8, 8)), std::invalid_argument);
    EXPECT_THROW(RegionMap({4, 4}, std::vector<uint16_t>(15)), std::invalid_argument);
}

}  // namespace
}  // namespace games::paint
