// The row a traced name is laid out in: scaled to the visible width within its bounds, capitals a
// quarter larger than small letters, on a shared baseline, and centred on the first letter's place.

#include "games/tracing/common/word_with_second_phase_shape_system.hpp"

#include <gtest/gtest.h>

namespace games::tracing {
namespace {

constexpr glm::vec2 Screen43{1024, 768};  // 9.6 units wide at a half height of 3.6
constexpr float HalfHeight = 3.6f;

TEST(RowLayout, ALetterAloneStandsHalfItsScaleRightOfTheOriginWithTheHolderHalfItsHeightDown) {
    auto row = LayOutRow({{{1, 2}, true, false, false}}, Screen43, HalfHeight);
    ASSERT_EQ(row.Letters.size(), 1u);
    EXPECT_FLOAT_EQ(row.Scale, 1.2f);
    EXPECT_FLOAT_EQ(row.Letters[0].Position.x, 0.5f * 1.2f);
    float y = (2 * 1.2f - 2 * 0.8f * 1.2f) * 0.5f;
    EXPECT_FLOAT_EQ(row.Letters[0].Position.y, y);
    EXPECT_FLOAT_EQ(row.HolderY, -y / 2);
}

TEST(RowLayout, TheScaleFollowsTheVisibleWidthBetweenATenthAndOnePointTwo) {
    struct Case {
        const char* what;
        int letters;
        glm::vec2 screen;
        float scale;
    };
    const Case cases[] = {
        {"a short word on a wide screen is capped", 2, {2560, 1080}, 1.2f},
        {"a long word bottoms out", 100, Screen43, 0.1f},
        {"a screen two units wide leaves no room", 3, {2 * 100, 2 * HalfHeight * 100}, 0.1f},
        // 9.6 - 2 units free for 8 letters of width 1 and 4 units of gaps.
        {"eight letters on 4:3", 8, Screen43, 1.2f / (12.0f / 7.6f)},
    };
    for (const auto& c : cases) {
        std::vector<RowLetter> letters(static_cast<size_t>(c.letters), RowLetter{{1, 1}, true, false, false});
        EXPECT_NEAR(LayOutRow(letters, c.screen, HalfHeight).Scale, c.scale, 1e-5f) << c.what;
    }
}

TEST(RowLayout, CapitalsAreAQuarterLargerAndDescendersHangBelowTheBaseline) {
    std::vector<RowLetter> letters{{{1, 2}, true, false, false},
                                   {{1, 2}, false, false, false},
                                   {{1, 2.5f}, false, true, false},
                                   {{1, 2}, false, false, true}};
    auto row = LayOutRow(letters, {4000, 768}, HalfHeight);
    float s = row.Scale;
    EXPECT_FLOAT_EQ(row.Letters[0].Scale, s);
    EXPECT_FLOAT_EQ(row.Letters[1].Scale, 0.8f * s);
    float capitalLift = (2 * s - 2 * 0.8f * s) * 0.5f;
    EXPECT_FLOAT_EQ(row.Letters[0].Position.y, capitalLift);
    EXPECT_FLOAT_EQ(row.Letters[1].Position.y, 0);
    EXPECT_FLOAT_EQ(row.Letters[2].Position.y, -(2.5f * 0.8f * s - 2 * 0.8f * s) * 0.5f);
    EXPECT_FLOAT_EQ(row.Letters[3].Position.y, 2 * 0.8f * s);
    // Each letter half a unit of its scale and half of both widths after the one before; the row
    // is then shifted so that its first and last letters' middle is where the first stood.
    float second = 0.5f * s + 0.5f * 0.8f * s + 0.5f * 0.8f * s + 0.5f * s;
    float shift = (0.5f * s - (second + 2 * (0.5f * 0.8f * s + 0.8f * s))) / 2;
    EXPECT_NEAR(row.Letters[1].Position.x, second + shift, 1e-5f);
    EXPECT_NEAR((row.Letters.front().Position.x + row.Letters.back().Position.x) / 2, 0.5f * s, 1e-5f);
}

TEST(RowLayout, AnEmptyRowHasNoLetters) { EXPECT_TRUE(LayOutRow({}, Screen43, HalfHeight).Letters.empty()); }

}  // namespace
}  // namespace games::tracing
