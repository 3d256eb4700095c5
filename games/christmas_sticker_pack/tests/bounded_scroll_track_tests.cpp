#include "games/christmas_sticker_pack/bounded_scroll_track.hpp"

#include <gtest/gtest.h>

#include <map>

namespace games::christmas_sticker_pack {
namespace {

// A strip from x 0 to 10; items shrink to half at a bound and are whole 2 units inside it.
class BoundedScrollTrackTest : public ::testing::Test {
protected:
    BoundedScrollTrack::Frame Scroll(float by) {
        for (auto& [id, x] : xs) x += by;
        return track.Update([this](int id) { return xs.at(id); }, 0, 10, canPlaySound);
    }
    void Add(int id, float x) {
        xs[id] = x;
        track.Add(id, x, 0, 10);
    }
    static float ScaleOf(const BoundedScrollTrack::Frame& frame, int id) {
        for (const auto& s : frame.Scales)
            if (s.Id == id) return s.Scale;
        return -1;
    }

    BoundedScrollTrack track{0.5f, 2.0f};
    std::map<int, float> xs;
    bool canPlaySound = true;
};

TEST_F(BoundedScrollTrackTest, ItemsShrinkTowardsTheBoundsAndOneSoundAFrameTellsThatOneCrossed) {
    Add(1, 0);  // exactly on the left bound: inside
    Add(2, 1.5f);
    Add(3, 5);
    Add(4, 11);
    auto frame = Scroll(0);
    EXPECT_FLOAT_EQ(ScaleOf(frame, 1), 0.5f);
    EXPECT_FLOAT_EQ(ScaleOf(frame, 2), 0.875f);
    EXPECT_FLOAT_EQ(ScaleOf(frame, 3), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(frame, 4), 0.5f) << "beyond a bound: the bound's scale";
    EXPECT_FALSE(frame.PlaySound);
    EXPECT_TRUE(track.IsInside(1));

    frame = Scroll(-1.5f);  // 1 leaves on the left as 4 enters from the right
    EXPECT_TRUE(frame.PlaySound);
    EXPECT_FALSE(track.IsInside(1));
    EXPECT_TRUE(track.IsInside(4));
    EXPECT_TRUE(track.IsInside(2)) << "standing on the bound, it has not left";
    EXPECT_FALSE(Scroll(0).PlaySound) << "nothing crossed";

    canPlaySound = false;  // the bar is hidden or sliding out
    frame = Scroll(-1);
    EXPECT_FALSE(frame.PlaySound);
    EXPECT_FALSE(track.IsInside(2)) << "it left, unheard";
    EXPECT_FLOAT_EQ(ScaleOf(frame, 3), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(frame, 4), 0.5f + 0.5f * 1.5f / 2.0f);
}

TEST_F(BoundedScrollTrackTest, TheMarkersShowWhileTheContentRunsPastAnEdge) {
    Add(10, 4);  // the locked slots
    Add(11, 12);
    EXPECT_FALSE(Scroll(0).LeftMarker.has_value()) << "as authored until the locked slots are in";
    track.MarkLastLockedSlot();
    auto frame = Scroll(0);
    EXPECT_EQ(frame.LeftMarker, false) << "no open stickers: the first locked slot leads";
    EXPECT_EQ(frame.RightMarker, true);

    Add(1, 0);  // the first open sticker, at the content's left
    frame = Scroll(0);
    EXPECT_EQ(frame.LeftMarker, false) << "at the left bound";
    frame = Scroll(-2);
    EXPECT_EQ(frame.LeftMarker, true);
    EXPECT_EQ(frame.RightMarker, false) << "the last locked slot at the right bound";
}

}  // namespace
}  // namespace games::christmas_sticker_pack
