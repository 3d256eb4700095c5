#pragma once
// The spaceship counting game's sounds and voices, the animals that ride the ships and the ships'
// states.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::spaceship_counting {

// Effects play on the effects group; the intro, hint and closing lines are voices in the game
// language. None and Ufo_fly are not played.
PELLO_ENUM(SpaceshipCountingAudioEnum, int32_t, None = 0, Background_music_27 = 1, Cat_Meow_3 = 2, Dog_woof_0 = 3,
           Ufo_fly = 4, Mouse_squeak = 5, Rocket_Launch = 6, Win_7 = 9, intro_Spaceship_Counting = 20,
           Move_ufo_to_the_raillway = 21, Press_the_button = 22, Positive = 23, Extra_Item = 25,
           Amazing_thanks_for_helping = 26, Fantastik_you_are_doing_greate_v2 = 27, Good_job_one_more_level = 28,
           Learn_numbers_off_they_go = 29, learn_numbers_oh_how_many_ufos_are_there_lets_count = 30, Frog_ribbit = 31,
           Cow_moo = 32, Duck_quack = 33, Point_7 = 34, Mistake_2 = 35, Mistake_6 = 36, Mistake_7 = 37)

PELLO_ENUM(CharacterType, uint8_t, None = 0, Mouse = 1, Frog = 2, Dog = 3, Cow = 4, Cat = 5, Duck = 6)

PELLO_ENUM(SpaceshipState, uint8_t, None = 0, OnConveyor = 1, Drag = 2, FlyIdle = 3, FlyAway = 4)

}  // namespace games::spaceship_counting
