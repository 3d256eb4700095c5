#pragma once
// The numbers order game's sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::numbers_order {

// Effects play on the effects group; the rainbow poem, the hint lines and the praise are voices in
// the game language. Poem_about_rainbow, Point_4 and Bird_song_1 are not played.
PELLO_ENUM(NumbersOrderAudioEnum, int32_t, Background_music_12 = 0, Poem_about_rainbow = 1, Tap_5 = 2, Tap_8 = 3,
           Tap_9 = 4, Number_is_missing = 5, Tap_13 = 6, Tap_14 = 7, Mistake_2 = 8, Mistake_6 = 9, Mistake_7 = 10,
           Adding_1 = 11, Laughter_1 = 12, Win_14 = 13, Win_13 = 14, Emotion_ta_ta_ta = 15, Shower_0 = 16, Point_4 = 18,
           Bird_song_1 = 19, Fantastik_you_are_doing_greate_v2 = 20, Wow_you_are_doing_a_greate_job = 21,
           Put_the_numbers_in_order = 22)

}  // namespace games::numbers_order
