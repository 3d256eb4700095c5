#pragma once
// The patterns game's worlds and sounds.

#include "engine/data/enum_table.hpp"

namespace games::patterns {

// A level id names a world by member or by number; the Christmas world has no member.
PELLO_ENUM(EnvironmentType, int32_t, None = 0, SeaLife = 1)
PELLO_ENUM(PatternsGameAudioEnum, int32_t, None = 0, Tap_to_complete_the_pattern = 1, Patterns_level_complete = 2,
           Background_music_23 = 3, Christmas_Bells = 4, Background_music_8 = 5, Mistake_10 = 6)

}  // namespace games::patterns
