#pragma once
// The farm adventures game's own sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::farm_adventures {

// The voice lines (3, 13, 15 and 17) play in the game's language, the rest on the effects group as
// they are. Chicken_4 and Wing_flap belong to the farm's sound set but the game plays neither.
PELLO_ENUM(FarmAdventuresAudioEnum, int32_t, Background_Music_9 = 0, Chicken_4 = 1, Wing_flap = 2,
           Catch_eggs_color_bucket = 3, Chicken_1 = 4, Chicken_2 = 5, Chicken_3 = 6, Point_9 = 7, Mistake_3 = 8,
           Chicken_Egg = 9, Chicken_Run = 10, Raw_egg = 11, Woo_hoo = 12, You_are_doing_greate_job_lets_move_on_v2 = 13,
           Tap_9 = 14, Put_egg_basket_color = 15, Tap_14 = 16, Thanks_for_helping_you_are_doing_greate = 17, Win_3 = 18)

}  // namespace games::farm_adventures
