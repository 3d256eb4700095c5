#pragma once
// The space numbers game's sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::learning_numbers {

// Effects play on the effects group; the start, tutorial, hint and praise lines are voices in the
// game language. None is not played.
PELLO_ENUM(LearningNumbersAudioEnum, int32_t, None = 0, Background_Music_20 = 1, Tap_4 = 2, Ufo_fly = 3, Win_15 = 4,
           Learn_numbers_whats_that_I_can_see_some_ufos_lets_count_them = 5, Fallen = 7, Clock_Timer = 8,
           Clock_Alarm = 9, Tap_5 = 10, Mistake_1 = 11, Mistake_2 = 12, Mistake_3 = 13, Amazing_thanks_for_helping = 14,
           Fantastik_you_are_doing_greate_v2 = 15, Good_job_one_more_level = 16,
           Learn_numbers_lets_send_these_ufos_into_space = 17, Learn_numbers_oh_how_many_ufos_are_there_lets_count = 18,
           Learn_numbers_off_they_go = 19, Count_the_ufos = 20)

}  // namespace games::learning_numbers
