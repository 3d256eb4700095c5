#pragma once
// The letter slots game's music and voice lines; the values other than the music and the drag
// line are the lessons' own voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::abc_slots {

PELLO_ENUM(AbcSlotsAudioEnum, int32_t, None = 0, Background_Music_3 = 1, Is_For = 2, Goat = 3, IceCream = 4, Nut = 5,
           Quail = 6, Giraffe = 7, Unicorn = 8, Violin = 9, XTree = 10, Yacht = 11, Flamingo = 12, Iguana = 13,
           Kiwi = 14, Nandu = 15, Snake = 16, Deer = 17, Xylophone = 18,
           What_letter_is_missing_here_choose_the_correct_one = 19, Drag_right_letter_to_complete_word = 20)

}  // namespace games::abc_slots
