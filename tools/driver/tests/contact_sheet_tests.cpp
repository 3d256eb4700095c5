#include "tools/driver/contact_sheet.hpp"

#include <gtest/gtest.h>

namespace driver {
namespace {

const glm::u8vec4 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255};

// Shots of two shapes, four of them, rows as wide as three: shrunk to one height, framed, in
// reading order.
TEST(ContactSheetTest, LaysShotsOutInRowsAtOneHeightInTheOrderTaken) {
    ContactSheet sheet(50, 16 + (54 + 16) + (104 + 16) + (54 + 16));
    for (int i = 0; i < 4; ++i) sheet.Add(engine::Image(i % 2 ? 200 : 100, 100, i == 3 ? Blue : Red));
    engine::Image composed = sheet.Compose();
    // Margins of 16 and frames of 2 around shots of 50x50, 100x50 and 50x50, then one of 100x50.
    EXPECT_EQ(composed.Width(), 16 + (54 + 16) + (104 + 16) + (54 + 16));
    EXPECT_EQ(composed.Height(), 16 + 54 + 16 + 54 + 16);
    EXPECT_EQ(composed.At(16 + 2 + 10, composed.Height() - 16 - 2 - 10), Red) << "the first shot at the top left";
    EXPECT_EQ(composed.At(16 + 2 + 10, 16 + 2 + 10), Blue) << "the fourth starts the second row";
    EXPECT_EQ(composed.At(5, 5), (glm::u8vec4{0xff, 0xf9, 0xec, 0xff})) << "paper around them";
}

TEST(ContactSheetTest, ShrinkingAveragesSoAThinLineStaysVisible) {
    engine::Image lined(8, 8, glm::u8vec4(255));
    for (int x = 0; x < 8; ++x) lined.Set(x, 3, glm::u8vec4(0, 0, 0, 255));
    engine::Image small = ContactSheet::Shrink(lined, 2);
    ASSERT_EQ(small.Size(), glm::ivec2(2, 2));
    EXPECT_EQ(small.At(0, 0).r, 191) << "a quarter of the bottom half is the line";
    EXPECT_EQ(small.At(0, 1).r, 255);
    EXPECT_EQ(ContactSheet::Shrink(lined, 20).Size(), glm::ivec2(8, 8)) << "never enlarged";
}

}  // namespace
}  // namespace driver
