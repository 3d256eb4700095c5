/*
 * Pure decisions on the greeting, the bar gesture, the helper hand and the locked slot's line,
 * each worked out from its arguments with no stored state.
 */
#include "games/christmas_sticker_pack/sticker_pack_rules.hpp"

namespace games::christmas_sticker_pack {

EntryScene ChooseEntryScene(int rewardCount, bool isPresentShowed, bool isDailyLimitReached) {
    // Tested first, so a child with just the starting stickers gets the default greeting even when
    // a present shows; the present then only hides the bar.
    if (rewardCount == StartingStickerCount) return {EntryIntro::WithDefaultSticker, !isPresentShowed};
    if (isPresentShowed) return {EntryIntro::WithUserGotNewSticker, true};
    if (rewardCount > StartingStickerCount)
        return {isDailyLimitReached ? EntryIntro::NonDefaultStickerCannotGetNewStickerToday
                                    : EntryIntro::NonDefaultStickerCanGetNewStickerToday,
                true};
    return {};
}

bool IsDragOutOfBar(glm::vec2 offset) {
    const float length = glm::length(offset);
    // A zero offset has no direction and would divide by zero; it counts as not upward.
    const glm::vec2 direction = length > 0.00001f ? offset / length : glm::vec2(0);
    return glm::dot(direction, glm::vec2(0, 1)) > DragOutMinimumUpwardness;
}

int PresentTapCount(float maxDuration, float pause) {
    if (pause <= 0) return 0;
    // Rounds to the nearest count: 5 seconds at a pause of 2 give 2.5, so 3 taps, while 1 second
    // at 3 gives none.
    const int count = static_cast<int>(maxDuration / pause + 0.5f);
    return count < 1 ? 0 : count;
}

ChristmasStickerPackAudioEnum ClosedStickerLine(bool isDailyLimitReached) {
    return isDailyLimitReached ? ChristmasStickerPackAudioEnum::A_new_gift_is_coming_tomorrow
                               : ChristmasStickerPackAudioEnum::Keep_playing_to_unlock_a_new_gift;
}

}  // namespace games::christmas_sticker_pack
