/*
 * Gives the block puzzle's sounds and voice lines the fixed keys by which the game asks for them.
 */
#pragma once
// The block puzzle party's sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::tetris_party {

// The numbers are written out and have gaps (2 is followed by 7, 8 by 10), so they cannot serve as
// a dense index.
PELLO_ENUM(TetrisPartyAudioEnum, int32_t, None = 0, Tetris_party_intro_1 = 1, Tetris_party_intro_2 = 2,
           Tetris_party_completed_1 = 7, Tetris_party_completed_2 = 8, Tetris_party_game_finish_2 = 10,
           Tetris_party_game_finish_3 = 11, Amazing_thanks_for_helping = 12, Background_music_29 = 13, Dance_music = 14,
           Positioning_1 = 15, Positioning_2 = 16, Surprise_1 = 17, Magic = 18, Transition_2 = 19,
           Move_the_shapes_to_the_right_spots = 20, One_of_the_shapes_is_in_the_wrong_place = 21,
           Put_the_shapes_in_the_grid_to_fill_the_gaps = 22, Win_7 = 23, Tap_7 = 24, Balloon_destroy = 25)

}  // namespace games::tetris_party
