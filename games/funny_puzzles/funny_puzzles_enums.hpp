#pragma once
// The jigsaw game's sounds: its music, the win effect and its voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::funny_puzzles {

// The effects play on the effects group as they are; the voice lines (3, 5 to 7) in the game language.
PELLO_ENUM(FunnyPuzzlesAudioEnum, uint8_t, None = 0, Background_Music_13 = 1, Win_16 = 2,
           Drag_pazzles_to_complite_it = 3, You_solving_this_puzzles_like_a_pro = 5,
           This_must_be_chalanging_can_you_do_it = 6, Lets_do_this_one = 7)

}  // namespace games::funny_puzzles
