/*
 * Checks that pictures typed as rows of text are traced into the expected outlines. FromRows makes
 * the image, TraceOutline returns a list of polygons, and OutlineContains probes points against
 * them. The rows run from the top down while outline points have y going up, so a probe in row r
 * of a picture h high lies between y = h - r - 1 and h - r.
 */
#include "tools/content/outline_tracer.hpp"

#include <gtest/gtest.h>

namespace content_baker {
namespace {

// Draws rows given as text, top row first: '#' is solid.
Image FromRows(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be no
    // shorter.
    Image image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#')
                image.pixels[static_cast<size_t>(y) * image.width + x] = 0xFF000000;
        }
    }
    return image;
}

// The low tolerance keeps the corners where the pixels have them, at (0,0), (6,0), (6,2), (2,2),
// (2,5) and (0,5). The probe at (4, 3.5) falls in the second row from the top, where column 4 is
// clear; with y pointing down it would hit the foot.
TEST(OutlineTracer, FollowsAConcaveShapeWithTheOriginAtTheBottomLeft) {
    auto image = FromRows({
        "##....",
        "##....",
        "##....",
        "######",
        "######",
    });
    OutlineSettings settings;
    settings.minimumArea = 1;
    settings.tolerance = 0.1;
    auto outline = TraceOutline(image, settings);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].size(), 6u);                    // an L has six corners
    EXPECT_TRUE(OutlineContains(outline, 1.0f, 4.5f));   // top of the upright
    EXPECT_TRUE(OutlineContains(outline, 5.5f, 0.5f));   // end of the foot
    EXPECT_FALSE(OutlineContains(outline, 4.0f, 3.5f));  // in the notch
}

// The areas are 9, 4 and 1 pixels. A minimum of 2 drops the last, and the polygons come largest
// first, so index 0 is the 3 x 3 block.
TEST(OutlineTracer, SeparateRegionsLargestFirstAndSpecksDropped) {
    auto image = FromRows({
        "###.....#",
        "###..##..",
        "###..##..",
    });
    OutlineSettings settings;
    settings.minimumArea = 2;
    settings.tolerance = 0.1;
    auto outline = TraceOutline(image, settings);
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_TRUE(OutlineContains({outline[0]}, 1.5f, 1.5f));
    EXPECT_TRUE(OutlineContains({outline[1]}, 6.0f, 1.0f));
    EXPECT_FALSE(OutlineContains(outline, 8.5f, 2.5f));
}

// The probe at (2.5, 2) is the middle of the hole. One polygon in the result means that the hole
// adds no contour of its own.
TEST(OutlineTracer, HolesCountAsSolidAndEmptyPicturesHaveNone) {
    auto ring = FromRows({
        "#####",
        "#...#",
        "#...#",
        "#####",
    });
    OutlineSettings settings;
    settings.minimumArea = 1;
    auto outline = TraceOutline(ring, settings);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_TRUE(OutlineContains(outline, 2.5f, 2.0f));
    EXPECT_TRUE(TraceOutline(FromRows({"....", "...."}), settings).empty());
}

}  // namespace
}  // namespace content_baker
