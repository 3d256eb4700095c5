#pragma once
// The spell the word game's effects and music, and the words it spells, which are voice lines in
// the game's language.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::spell_the_word {

PELLO_ENUM(SpellingAudioEnum, int32_t, None = 0, Background_music_28 = 1, Jump_1 = 2, Jump_2 = 3, Tap_15 = 4,
           Point_8 = 5, Mistake_3 = 6, Mistake_6 = 7, Mistake_10 = 8, Win_14 = 9, Tap_17 = 10)

// Each word's voice is the vocabulary's or the game's own line "Word_<name in small letters>".
PELLO_ENUM(SpellTheWordWordsAudioEnum, int32_t, None = 0, Cat = 1, Dog = 2, Pig = 3, Cow = 4, Fox = 5, Owl = 6, Bee = 7,
           Sun = 8, Bus = 9, Egg = 10, Duck = 11, Fish = 12, Frog = 13, Lion = 14, Cake = 15, Ball = 16, Kite = 17,
           Apple = 18)

}  // namespace games::spell_the_word
