/*
 * Checks stroke tables at two levels: FlattenStroke alone on path strings, then a whole bake of a
 * small content tree. The bake tests write content/strokes.yaml, run the bake and read the pack's
 * index and mask pictures back, or search the failure text for the faults they planted.
 */
#include "tools/content/stroke_set.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/content/tests/content_tree.hpp"

namespace content_baker {
namespace {

TEST(Strokes, PathsFlattenFromTheirFirstPointToTheirLast) {
    auto line = FlattenStroke("M30 10 L30 130 L80 130");
    // A straight segment adds just its end, so one move and two lines make three points.
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line.back(), (StrokePoint{80, 130}));
    auto curve = FlattenStroke("M0 0 Q50 100 100 0");
    EXPECT_EQ(curve.front(), (StrokePoint{0, 0}));
    EXPECT_EQ(curve.back(), (StrokePoint{100, 0}));
    // Half-way along a symmetric curve is its peak, half-way to the control point.
    EXPECT_NEAR(curve[curve.size() / 2][1], 50, 0.01);
    // In turn: nothing at all, no opening move, a move that draws nothing, an unknown command, a
    // missing coordinate, and a second move inside one stroke.
    for (const char* bad : {"", "L10 10", "M10 10", "M10 10 X4 4", "M10 10 L5", "M0 0 L1 1 M2 2 L3 3"}) {
        EXPECT_THROW(FlattenStroke(bad), std::invalid_argument) << bad;
    }
}

constexpr const char* TwoGlyphs = R"(box: [100, 140]
pen: 14
mask: 140
sets:
  latin:
    L: ["M30 10 L30 130 L80 130"]
    "Ж": ["M50 10 L50 130", "M10 10 Q50 70 10 130", "M90 10 Q50 70 90 130"]
)";

TEST(Strokes, MasksAndPathsComeFromTheSameStrokes) {
    testing::ContentTree tree;
    tree.Write("content/strokes.yaml", TwoGlyphs);
    tree.Bake();
    auto index = nlohmann::ordered_json::parse(ReadFile(tree.Pack() / "strokes.json")).at("sets").at("latin");
    ASSERT_EQ(index.size(), 2u);
    // The file is named by the character's code point in four hex digits: Ж is U+0416.
    EXPECT_EQ(index.at("Ж").at("mask"), "strokes/latin/0416.png");
    EXPECT_EQ(index.at("Ж").at("strokes").size(), 3u);
    for (const auto& [character, glyph] : index.items()) {
        auto mask = Image::ReadPng(tree.Pack() / glyph.at("mask").get<std::string>());
        // Must stop the test on a mismatch, as the row sums below build on this height.
        ASSERT_EQ(mask.height, 140);
        EXPECT_EQ(glyph.at("size")[0], mask.width);
        for (const auto& stroke : glyph.at("strokes")) {
            // A stroke is stored flat as x, y, x, y, hence the step of two.
            for (size_t i = 0; i + 1 < stroke.size(); i += 2) {
                // Paths are from the bottom left; the image's rows run from the top.
                int x = static_cast<int>(std::floor(stroke[i].get<double>()));
                // A stored y of 10 lands on row 140 - 1 - 10 = 129. A point right on the top edge,
                // y = 140, would give row -1, which the clamp below brings back to 0.
                int y = mask.height - 1 - static_cast<int>(std::floor(stroke[i + 1].get<double>()));
                EXPECT_GT(mask.Alpha(std::clamp(x, 0, mask.width - 1), std::clamp(y, 0, mask.height - 1)), 200)
                    << character << " at " << x << "," << y;
            }
        }
    }
    // Off the strokes the mask is clear: L's open corner.
    auto mask = Image::ReadPng(tree.Pack() / "strokes/latin/004C.png");
    // The upright of L is at x = 30 and its foot at y = 130. With a pen of 14 the ink reaches 7 to
    // either side, to x = 37 and y = 123, well away from this pixel.
    EXPECT_EQ(mask.Alpha(70, 40), 0);
}

TEST(Strokes, FaultsNameTheirLine) {
    testing::ContentTree tree;
    // One bake must report all five faults rather than stop at the first. 'F' has its points
    // inside the box, but 3 from the edge is too near for the pen's own width.
    tree.Write("content/strokes.yaml",
               "box: [100, 140]\nsets:\n  latin:\n    AB: [\"M0 0 L1 1\"]\n    C: [\"M0 0 C1 1\"]\n"
               "    D: [\"M10 10 L200 10\"]\n    E: []\n    F: [\"M10 3 L10 9\"]\n");
    auto failure = tree.BakeFailure();
    for (const char* expected : {"strokes.yaml:4: 'AB' is not one character", "strokes.yaml:5: 'C': a number",
                                 "strokes.yaml:6: 'D': the pen at 200 10 reaches outside", "strokes.yaml:7: 'E' needs",
                                 "strokes.yaml:8: 'F': the pen at 10 3 reaches outside"}) {
        EXPECT_NE(failure.find(expected), std::string::npos) << expected << "\n" << failure;
    }
}

}  // namespace
}  // namespace content_baker
