#pragma once
// The colour pop game's sounds: its music and effects, its voice lines and the words of the items
// its pictures hold.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::color_pop {

// The item words (12 to 18 and 21 to 32) and the lines 1, 10, 11, 19 and 20 are voice in the
// game's language; the rest are music and effects. Bubbles_2 and Trumpet_fanfare are played by
// the scenes' closing animations.
PELLO_ENUM(ColorPopAudioEnum, uint8_t, Background_music_30 = 0, Let_s_color_the_picture_Match_the_letters_to_start = 1,
           Tap_9 = 2, Tap_13 = 3, Tap_14 = 4, Mistake_2 = 5, Mistake_6 = 6, Mistake_7 = 7, Win_7 = 8, Win_8 = 9,
           Wow_you_are_doing_a_greate_job = 10, Good_job_let_see_what_we_have_here = 11, Cauldron = 12, Drill = 13,
           Broom = 14, Crown = 15, Hat = 16, Shovel = 17, Knight = 18, Let_s_match_and_color = 19,
           Match_the_same_letters = 20, Toolbox = 21, Vest = 22, Wand = 23, Wheelbarrow = 24, Ladder = 25, Cow_1 = 26,
           Horse = 27, Pig = 28, Frog = 29, Mouse = 30, Sheep = 31, Tractor = 32, Bubbles_2 = 33, Trumpet_fanfare = 34,
           Moving_1 = 35, Bubbles_9 = 36)

// Whether the key is one of the items' words.
constexpr bool IsItemWord(ColorPopAudioEnum key) {
    return (key >= ColorPopAudioEnum::Cauldron && key <= ColorPopAudioEnum::Knight) ||
           (key >= ColorPopAudioEnum::Toolbox && key <= ColorPopAudioEnum::Tractor);
}

}  // namespace games::color_pop
