#pragma once
// The sticker pack's choices that depend on the child's rewards and gestures alone.

#include "games/christmas_sticker_pack/christmas_sticker_pack_enums.hpp"

#include <glm/glm.hpp>

#include <optional>

namespace games::christmas_sticker_pack {

// Tibo's greeting as the game opens.
enum class EntryIntro {
    None,
    // Only the two starting stickers are held.
    WithDefaultSticker,
    // The present holds a new sticker.
    WithUserGotNewSticker,
    // More stickers held, and another can still be earned today.
    NonDefaultStickerCanGetNewStickerToday,
    // More stickers held, and today's are all earned.
    NonDefaultStickerCannotGetNewStickerToday,
};

struct EntryScene {
    EntryIntro Intro = EntryIntro::None;
    // Whether the bar is shown during the greeting; none leaves it as it is.
    std::optional<bool> BarActive;
};

// The starting stickers every child holds.
inline constexpr int StartingStickerCount = 2;

// `rewardCount`: every reward held, the starting ones included.
EntryScene ChooseEntryScene(int rewardCount, bool isPresentShowed, bool isDailyLimitReached);

// A finger moving from a bar sticker pulls it out of the bar when it goes within about 32 degrees of
// straight up; any other move scrolls the bar.
inline constexpr float DragOutMinimumUpwardness = 0.85f;
bool IsDragOutOfBar(glm::vec2 offset);

// How many taps the helper hand shows on the present in `maxDuration` seconds, `pause` seconds apart.
int PresentTapCount(float maxDuration, float pause);

// What Tibo says when a locked gift slot is tapped.
ChristmasStickerPackAudioEnum ClosedStickerLine(bool isDailyLimitReached);

}  // namespace games::christmas_sticker_pack
