/*
 * Checks where a sticker lands when its wanted place is covered or off the board, and when the
 * idle timer falls due. The position provider looks for a short move to the side of an area, then
 * along rings around the wanted centre, then over a grid, and takes the board's centre last. It
 * asks for the board's size through a function, so a test resizes the board by assigning to the
 * fixture's member.
 */
#include "foundation/collections/pello_random.hpp"
#include "games/christmas_sticker_pack/inactivity_timer.hpp"
#include "games/christmas_sticker_pack/sticker_positions.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace games::christmas_sticker_pack {
namespace {

// A board of 1280 by 720 pixels with Tibo's corner and the bar's handle kept clear.
class StickerPositionsTest : public ::testing::Test {
protected:
    glm::ivec2 board{1280, 720};
    // An area is a centre and a size: the first covers x 1000 to 1200 and y 0 to 400, the second x
    // 650 to 950 and y 0 to 80.
    GameStickerPositionProvider positions{{{{{1100, 200}, {200, 400}}, {{800, 40}, {300, 80}}}},
                                          [this] { return board; }};
};

TEST_F(StickerPositionsTest, AStickerMovesOnlyAsFarAsItMustToBeClearAndOnTheBoard) {
    const glm::vec2 sticker(100, 100);
    struct Case {
        const char* what;
        glm::vec2 centre;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"clear and on the board: stays", {400, 400}, {400, 400}},
        {"touching an area's edge counts as clear", {950, 200}, {950, 200}},
        {"over Tibo: just beside him, to the left", {980, 300}, {949, 300}},
        {"over the handle: just above it", {640, 100}, {640, 131}},
        {"over both: one side of each", {960, 60}, {949, 131}},
        {"half off the board: pulled onto it", {30, 690}, {50, 670}},
    };
    // From (640, 100) the way above the handle is 80 + 50 + 1 = 131, a move of 31, while going
    // left to 599 would take 41, so the sticker goes up.
    for (const auto& c : cases) {
        const glm::vec2 placed = positions.GetPlacedPosition({c.centre, sticker});
        EXPECT_NEAR(placed.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(placed.y, c.expected.y, 0.01f) << c.what;
    }
    EXPECT_TRUE(positions.IsRectInValidPosition({{950, 200}, sticker}));
    EXPECT_FALSE(positions.IsRectInValidPosition({{980, 300}, sticker}));
    EXPECT_TRUE(positions.IsRectInValidPosition({{30, 690}, sticker})) << "the board's edges are not tested here";
}

TEST_F(StickerPositionsTest, WhenNoSideMoveIsFreeTheRingsThenTheGridThenTheCentreAreTried) {
    // All covered but a corner at the top left, out of reach of any move to a side of an area.
    positions.SetRestricted({{{{640, 300}, {1280, 600}}, {{690, 660}, {1180, 120}}}});
    // Free is only x 0 to 100, y 600 to 720. At 112.5 degrees a radius of 340 gives about (19.9,
    // 614.1), where the sticker fits; at 330 its lower edge would be at 594.9, still covered.
    const glm::vec2 ring = positions.GetClosesValidPosition({150, 300}, glm::vec2(20, 20));
    const double angle = 112.5 * 3.14159265358979 / 180;  // the sixth direction of the 34th ring
    EXPECT_NEAR(ring.x, 150 + std::cos(angle) * 340, 0.01);
    EXPECT_NEAR(ring.y, 300 + std::sin(angle) * 340, 0.01);
    EXPECT_EQ(positions.GetClosesValidPosition({640, 300}, glm::vec2(20, 20)), glm::vec2(10, 612))
        << "beyond every ring: the first free point of the grid";

    positions.SetRestricted({{{{640, 360}, {1280, 720}}}});
    // The centre is covered too, so a returned position is not proof of a free one.
    EXPECT_EQ(positions.GetClosesValidPosition({10, 10}, glm::vec2(20, 20)), glm::vec2(640, 360))
        << "nothing free: the board's centre";
}

TEST_F(StickerPositionsTest, ARandomPositionIsOnTheBoardAndClearOfEveryArea) {
    // A fixed seed gives the same points on each run.
    foundation::RandomSeeds::Seed(7);
    for (int i = 0; i < 200; ++i) {
        const glm::vec2 p = positions.GetRandomValidPosition();
        ASSERT_TRUE(positions.IsPositionInValidPosition(p, glm::vec2(0))) << p.x << "," << p.y;
    }
    board = {200, 100};
    positions.SetRestricted({});
    for (int i = 0; i < 50; ++i) {
        const glm::vec2 p = positions.GetRandomValidPosition();
        ASSERT_TRUE(p.x >= 0 && p.x < 200 && p.y >= 0 && p.y < 100) << "follows the board's size";
    }
}

// The game looks every 0.02 s, which at 60 frames a second resolves only every other frame.
TEST(InactivityTimerTest, TheVoiceLineComesAfterFifteenSecondsOfGameTimeWhateverTheFrameRate) {
    for (const double frame : {1.0 / 60, 1.0 / 30, 1.0 / 144}) {
        InactivityTimer timer;
        double now = 0;
        timer.Reset(now);
        double due = -1;
        while (now < 40 && due < 0) {
            const double until = now + InactivityTimer::Step;
            while (now < until) now += frame;
            if (timer.IsDue(now)) due = now;
        }
        // A look ends on a whole frame: two of 1/60, one of 1/30 or three of 1/144. The line can
        // thus be late by one look, at most about 0.034 s, which the tolerance allows.
        EXPECT_NEAR(due, 15.0, 0.05) << "at " << 1 / frame << " frames a second";
    }
    InactivityTimer timer;
    timer.Reset(10);
    EXPECT_FALSE(timer.IsDue(24.9)) << "a touch starts the count again";
    // 25 - 10 is exactly 15, so the limit itself already counts as due.
    EXPECT_TRUE(timer.IsDue(25));
}

}  // namespace
}  // namespace games::christmas_sticker_pack
