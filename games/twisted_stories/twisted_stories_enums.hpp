#pragma once
// The rotating picture's sounds: its music, the task line, the finale's effect and its praise.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::twisted_stories {

// The music and the win effect play as they are; the task line and the praise (1, 3 to 5) in the
// game language.
PELLO_ENUM(TwistedStoriesAudioEnum, int32_t, Background_music_32 = 0, Spin_a_piece_of_puzzle = 1, Win_16 = 2,
           Amazing_lets_do_another_one = 3, Fantastic_i_got_another_one_for_you = 4, Fantastik_you_are_doing_greate = 5)

}  // namespace games::twisted_stories
