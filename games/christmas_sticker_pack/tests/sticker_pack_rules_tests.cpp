/*
 * Checks the pack's rules as plain functions: the greeting for an entry, the drags that pull a
 * sticker out of the bar, the number of taps in a time and the line of a locked slot.
 */
#include "games/christmas_sticker_pack/sticker_pack_rules.hpp"

#include <gtest/gtest.h>

namespace games::christmas_sticker_pack {
namespace {

TEST(StickerPackRulesTest, TiboGreetsTheChildByTheStickersHeldThePresentAndTodaysLimit) {
    struct Case {
        int count;
        bool present;
        bool limit;
        EntryIntro intro;
        // Empty when the scene says nothing about the bar, which differs from false.
        std::optional<bool> bar;
    };
    // The third row has both a present and the limit, and the present decides. With two held, the
    // default greeting comes even when a present waits.
    const Case cases[] = {
        {2, false, false, EntryIntro::WithDefaultSticker, true},
        {2, true, false, EntryIntro::WithDefaultSticker, false},  // the bar waits for the present
        {3, true, true, EntryIntro::WithUserGotNewSticker, true},
        {1, true, false, EntryIntro::WithUserGotNewSticker, true},
        {3, false, false, EntryIntro::NonDefaultStickerCanGetNewStickerToday, true},
        {9, false, true, EntryIntro::NonDefaultStickerCannotGetNewStickerToday, true},
        {1, false, false, EntryIntro::None, std::nullopt},
        {0, false, true, EntryIntro::None, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto scene = ChooseEntryScene(c.count, c.present, c.limit);
        EXPECT_EQ(scene.Intro, c.intro) << c.count << " held, present " << c.present << ", limit " << c.limit;
        EXPECT_EQ(scene.BarActive, c.bar) << c.count << " held, present " << c.present;
    }
}

TEST(StickerPackRulesTest, TheBarsDragOutTheHelperHandsTapsAndTheLockedSlotsLine) {
    EXPECT_TRUE(IsDragOutOfBar({0, 40}));
    EXPECT_TRUE(IsDragOutOfBar({20, 40}));   // 26.6 degrees off
    EXPECT_FALSE(IsDragOutOfBar({30, 40}));  // 36.9 degrees off: the bar scrolls
    EXPECT_FALSE(IsDragOutOfBar({0, -40}));
    // A drag of no length has no direction, so it cannot count as one out of the bar.
    EXPECT_FALSE(IsDragOutOfBar({0, 0}));
    // 15 / 2 = 7.5 gives 8, 15 / 4 = 3.75 gives 4 and 0.9 / 2 = 0.45 gives 0: the quotient goes to
    // the nearest whole number.
    EXPECT_EQ(PresentTapCount(15, 2), 8);
    EXPECT_EQ(PresentTapCount(15, 4), 4);
    EXPECT_EQ(PresentTapCount(0.9f, 2), 0);
    EXPECT_EQ(ClosedStickerLine(false), ChristmasStickerPackAudioEnum::Keep_playing_to_unlock_a_new_gift);
    EXPECT_EQ(ClosedStickerLine(true), ChristmasStickerPackAudioEnum::A_new_gift_is_coming_tomorrow);
}

}  // namespace
}  // namespace games::christmas_sticker_pack
