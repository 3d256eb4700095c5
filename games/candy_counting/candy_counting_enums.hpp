#pragma once
// The candy counting game's sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::candy_counting {

// Effects play on the effects group; hooray, the intro, the hint, the wrong-choice and the
// level-end lines are voices in the game language. WrongTap, Monster_Yahoo and Monster_Hungry are
// not played.
PELLO_ENUM(CandyCountingAudioEnum, int32_t, Background_Music_4 = 0, Bubble_Destroy = 1, WrongTap = 2, Tap_0 = 3,
           hooray = 4, Monster_Chewing = 5, Monster_Tap = 6, Monster_Yahoo = 7, Monster_Hungry = 8,
           Candy_Counter_Welcome_Intro = 9, Licks = 10, Candy_counter_how_many_candies_does_gummy_want = 11,
           dont_give_up = 12, lets_try_again = 13, one_more_time = 14, Candy_counter_yam_yam_yam_gummy_wants_more = 15,
           Candy_counter_delicious_gummy_is_so_happy = 16)

}  // namespace games::candy_counting
