#pragma once
// The garbage sorting game's enumerations: the materials of the pieces and boxes, and the game's
// own sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::sort_garbage {

PELLO_ENUM(MaterialType, int32_t, None = 0, Paper = 1, Plastic = 2, Glass = 3, Metal = 4)

// Effects play on the effects group; the voice lines (2, 3 and 11 to 14) in the game language.
PELLO_ENUM(SortGarbageAudioEnum, int32_t, None = 0, Background_music_28 = 1,
           Look_at_this_pile_of_garbage_we_need_to_sort_it = 2, Sort_the_trash = 3, Tap_7 = 4, Tap_8 = 5, Tap_9 = 6,
           Tap_14 = 7, Steam = 8, Win_7 = 9, Mistake_6 = 10, You_done_a_great_job_but_we_have_more_garbage_to_sort = 11,
           Phew_it_wasnt_easy_but_we_did_it = 12, Lets_move_on_to_the_next_level = 13, Tap_here = 14)

}  // namespace games::sort_garbage
