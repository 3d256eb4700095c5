#pragma once
// The underwater pairs game's enumerations: the seven shapes that sink through the water and the
// game's own sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::underwater_treasures {

PELLO_ENUM(FigureType, int32_t, Star = 0, Diamond = 1, Triangle = 2, Ellipse = 3, Heart = 4, Circle = 5, Square = 6)

// Effects play on the effects group as they are; the voice lines (1, 2, 8, 9, 11 and 12) in the
// game language.
PELLO_ENUM(UnderwaterTreasuresAudioEnum, int32_t, Background_music_36 = 0, Found_old_ship_but_geometric_shapes = 1,
           Helper_find_shapes_to_clear_ship = 2, Tap_10 = 3, Tap_6 = 4, Mistake_4 = 5, Mistake_5 = 6, Mistake_6 = 7,
           Easy_deasy_that_not_quit_right = 8, Helper_tap_two_idenical_shapes = 9, Bubbles_Move = 10,
           Hooray_find_treasures = 11, Thank_for_help_lets_go_look_for_more = 12, Win_14 = 13, Bubbles_2 = 14,
           Win_9 = 15)

}  // namespace games::underwater_treasures
