#pragma once
// The hide-and-seek game's enumerations: the animals, the kinds of hiding objects, the locations
// (a level's id is a location's name), the idle helps and the game's sounds.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::hide_and_seek {

// Random deals an animal that the level has not got yet.
PELLO_ENUM(AnimalType, uint8_t, None = 0, Cat = 1, Dog = 2, Duck = 3, Frog = 4, Mouse = 5, Pig = 6, Sheep = 7, Cow = 8,
           Horse = 9, Random = 100)
// Fake objects vanish when tapped but never hide an animal.
PELLO_ENUM(HidingObjectType, uint8_t, None = 0, BigObject = 1, SmallObject = 2, FakeObject = 3)
PELLO_ENUM(Location, int32_t, None = 0, Winter = 1, Summer = 2, Autumn = 3, Castle = 4)
PELLO_ENUM(HelpAction, uint8_t, None = 0, Shake = 1, Point = 2)

// Effects play on the effects group as they are; the finish lines (7, 8) and the animals' names
// (9 to 17) are voice lines in the game language.
PELLO_ENUM(HideAndSeekAudioEnum, uint8_t, Background_music_19 = 0, Transition_0 = 1, Disappear_1 = 2, Disappear_2 = 3,
           Disappear_3 = 4, Disappear_4 = 5, Win_0 = 6, Wow_you_are_doing_a_greate_job = 7,
           Good_job_let_see_what_we_have_here = 8, Cat = 9, Cow_1 = 10, Dog = 11, Duck = 12, Frog = 13, Horse = 14,
           Mouse = 15, Pig = 16, Sheep = 17, Correct_4 = 18, Correct_5 = 19)

// What each animal says when it is found, played on the effects group.
PELLO_ENUM(AnimalVoicesAudionEnum, uint8_t, None = 0, Cat_Meow_3 = 1, Dog_Woof_0 = 2, Duck_Quack = 3, Frog_Ribbit = 4,
           Mouse_Squeak = 5, Pig_Oink = 6, Sheep_Baa = 7, Cow_Moo = 8, Horse_Neigh = 9)

}  // namespace games::hide_and_seek
