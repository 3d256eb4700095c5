#pragma once
// The colour fish game's enumerations: the kinds of unit, their colours, animations and facing,
// the kinds of swim point, and the game's own sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::color_fish {

PELLO_ENUM(GameUnitType, int32_t, Fish = 0, Octopus = 1, Castle = 2, PufferFish = 3)
PELLO_ENUM(GameUnitColor, int32_t, None = 0, Blue = 1, Red = 2, Orange = 3, Yellow = 4, Green = 5, Pink = 6, Violet = 7)
PELLO_ENUM(GameUnitAnimation, int32_t, None = 0, Happy = 1, Holding = 2, InCorrect = 3, Swim = 4, Start = 5, Action = 6,
           Tap = 7, Idle = 8, Fear_Swim = 9)
PELLO_ENUM(GameUnitMoveDirection, int32_t, None = 0, Left = 1, Right = 2)
PELLO_ENUM(SwarmPointType, int32_t, None = 0, OnScreen = 1, OutOfScreen = 2)

// Effects play on the effects group; the voice lines (0, 1, 5, 6 and 7) in the game language.
PELLO_ENUM(ColorFishAudioEnum, int32_t, Oh_no_they_are_swimming_away_catch_them = 0, Move_creatures_castle_paint = 1,
           Background_Music_5 = 2, Underwater = 3, Win_9 = 4, Amazing_thanks = 5, Champ_great_job = 6,
           Great_job_move_on = 7, Box_Explode = 8, Yyyg = 9, Bubbles_11 = 10, Balloon_overblow_idle = 11,
           Balloon_overblow_stop = 12, Woo_hoo = 13, Mistake_6 = 14, Soap_bubbles = 15, Water_Action = 16,
           Watter_correct = 17, Water_holding = 18, Aww = 19, Opps = 20, Yikes = 21, Whee = 22, Yoo_hoo_2 = 23,
           Angry_fish = 24)

}  // namespace games::color_fish
