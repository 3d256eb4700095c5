// The boxes a frame drawn in part is drawn within: each changed pixel in one of them, none
// overlapping another, few, and no larger together than what changed needs.

#include "engine/render/screen_boxes.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Gives ScreenBoxes lists of boxes, each a corner in x, y and a size in z, w, and checks what it
// joins them into. The table test compares the number of boxes exactly but not their places, which
// it tests through the two helpers here: one for containment, one for overlap. The last test pins
// exact totals for a single pair.
bool HeldWithin(const glm::ivec4& inner, const glm::ivec4& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.z <= outer.x + outer.z &&
           inner.y + inner.w <= outer.y + outer.w;
}

bool BoxesCross(const glm::ivec4& a, const glm::ivec4& b) {
    // Strict comparisons let boxes that share only an edge pass as apart: {0, 0, 40, 40} and {40,
    // 0, 40, 40} fail at 40 < 40.
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

TEST(ScreenBoxesTest, ChangesAreJoinedIntoAFewBoxesThatDoNotOverlap) {
    struct Case {
        const char* name;
        std::vector<glm::ivec4> added;
        size_t boxes;
    };
    std::vector<glm::ivec4> scattered;
    // Five columns 250 apart and four rows 180 apart, the last box at (1000, 540).
    for (int i = 0; i < 20; ++i) scattered.push_back({(i % 5) * 250, (i / 5) * 180, 40, 40});
    // The side by side pair has a gap of 4 pixels: one box round both takes 84 * 40 = 3360 pixels
    // against 3200 apart, and one is expected.
    const Case cases[]{
        {"nothing", {}, 0},
        {"boxes of no pixels", {{10, 10, 0, 5}, {20, 20, 5, 0}}, 0},
        {"one", {{100, 100, 50, 50}}, 1},
        {"two far apart", {{0, 0, 40, 40}, {1000, 600, 40, 40}}, 2},
        {"two overlapping", {{0, 0, 40, 40}, {30, 30, 40, 40}}, 1},
        {"two side by side", {{0, 0, 40, 40}, {44, 0, 40, 40}}, 1},
        {"a joined box grown over a third",
         {{0, 0, 100, 10}, {0, 40, 100, 10}, {300, 20, 10, 10}, {100, 0, 200, 50}},
         1},
        {"more than a frame draws apart", scattered, ScreenBoxes::MostBoxes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenBoxes boxes(c.added);
        const std::vector<glm::ivec4> joined = boxes.Boxes();
        EXPECT_EQ(joined.size(), c.boxes);
        int64_t pixels = 0;
        for (size_t i = 0; i < joined.size(); ++i) {
            // Widened before multiplying, so that the area is not computed in int. The sum counts
            // each covered pixel once only if no boxes overlap, which the inner loop checks.
            pixels += int64_t(joined[i].z) * joined[i].w;
            for (size_t j = i + 1; j < joined.size(); ++j)
                EXPECT_FALSE(BoxesCross(joined[i], joined[j])) << i << ", " << j;
        }
        EXPECT_EQ(boxes.Pixels(), pixels);
        for (const glm::ivec4& box : c.added) {
            // A box without pixels adds nothing to the result, so no joined box need hold it.
            if (box.z <= 0 || box.w <= 0) continue;
            bool held = false;
            for (const glm::ivec4& one : joined) held = held || HeldWithin(box, one);
            EXPECT_TRUE(held) << box.x << ", " << box.y;
        }
    }
}

// Far apart, two movers cost their own pixels, not the box round both.
TEST(ScreenBoxesTest, MoversApartCostTheirOwnPixels) {
    const glm::ivec4 movers[]{{10, 10, 100, 100}, {1100, 600, 100, 100}};
    ScreenBoxes boxes(movers);
    EXPECT_EQ(boxes.Pixels(), 2 * 100 * 100);
    // The size runs from the lower corner to the far edges: 1100 + 100 - 10 = 1190 and 600 + 100 -
    // 10 = 690.
    EXPECT_EQ(boxes.Bounds(), glm::ivec4(10, 10, 1190, 690));
}

}  // namespace
}  // namespace engine
