#pragma once
// The reading train's enumerations: its sounds, the words the train carries, the endings the crates
// bring and the sentences that are its levels. Each word, ending and sentence is also the key of its
// voice line in the game's language.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::reading_train {

// Effects and music play as they are; 4 to 9 and 16 are voice lines. There is no 1.
PELLO_ENUM(ReadingTrainAudioEnum, int32_t, None = 0, Yay_0 = 2, Mistake_3 = 3, Put_letter_container = 4,
           Word_box_color = 5, Sentences_words_together = 6, Fantastik_you_are_doing_greate = 7,
           Good_job_let_s_continue = 8, You_are_learn_so_fast_move_on = 9, Background_music_24 = 10, Train_Stop = 11,
           Train_Start = 12, Train_Move = 13, Tap_8 = 14, Train_steam = 15, Put_container_platform = 16, Firework = 17,
           Win_7 = 18)

// A word's name in lower case spells it: its first letter is the one the child places, the rest
// names its ending.
PELLO_ENUM(ReadingTrainWord, int32_t, None = 0, Cat = 1, Sat = 2, Mat = 3, Man = 4, Ran = 5, Van = 6, Pet = 7, Vet = 8,
           Met = 9, Dog = 10, Frog = 11, Fog = 12, Pig = 13, Wig = 14, Jig = 15)

PELLO_ENUM(WordPart, int32_t, None = 0, At = 1, An = 2, Et = 3, Og = 4, Ig = 5, Rog = 6)

// Each sentence but None is a level; the launcher's level ids are these names.
PELLO_ENUM(Sentence, int32_t, None = 0, CatSatOnMat = 1, ManRanToTheVan = 2, PetMetAVet = 3, DogAndFrogInTheFog = 4,
           PigDigDidAJig = 5)

}  // namespace games::reading_train
