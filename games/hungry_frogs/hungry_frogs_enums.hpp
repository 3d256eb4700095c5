#pragma once
// The hungry frogs game's sounds and the states of a picture card.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::hungry_frogs {

// The card words (1 to 27, three for each first letter) and the voice lines (67 to 72) are voice in
// the game's language; the short letter sounds (41 to 66) are the letters' sounds in it; the rest
// are effects and music.
PELLO_ENUM(HungryFrogsAudioEnum, uint8_t, None = 0, Pig = 1, Plum = 2, Pear = 3, Tomato = 4, Tail = 5, Tractor = 6,
           Rabbit = 7, Rocket = 8, Rainbow = 9, Bee = 10, Bird = 11, Butterfly = 12, Snake = 13, Strawberry = 14,
           Star = 15, Frog = 16, Fish = 17, Fork = 18, Moon = 19, Mouse = 20, Mushroom = 21, Duck = 22, Donut = 23,
           Drums = 24, Vet = 25, Vase = 26, Violin = 27, Background_music_29 = 28, Background_swamp = 29,
           Frog_croak_1 = 30, Frog_croak_2 = 31, Frog_croak_3 = 32, Mistake_7 = 33, Mistake_2 = 34,
           Balloon_destroy = 35, Tap_13 = 36, Swallow = 37, Diving_in_water = 38, Buzzing_beetle = 39, Win_7 = 40,
           Short_letter_a = 41, Short_letter_b = 42, Short_letter_c = 43, Short_letter_d = 44, Short_letter_e = 45,
           Short_letter_f = 46, Short_letter_g = 47, Short_letter_h = 48, Short_letter_i = 49, Short_letter_j = 50,
           Short_letter_k = 51, Short_letter_l = 52, Short_letter_m = 53, Short_letter_n = 54, Short_letter_o = 55,
           Short_letter_p = 56, Short_letter_q = 57, Short_letter_r = 58, Short_letter_s = 59, Short_letter_t = 60,
           Short_letter_u = 61, Short_letter_v = 62, Short_letter_w = 63, Short_letter_x = 64, Short_letter_y = 65,
           Short_letter_z = 66, Look_at_picture_what_sound_does_word_start_with = 67,
           Tap_bug_with_same_letter_as_frog = 68, Find_letter_word_starts_with_drag_card_to_that_frog = 69,
           Each_frog_has_letter_drag_card_to_frog_if_word_with_letter = 70, Good_job_let_s_continue = 71,
           Good_job_one_more_level = 72, Licking_1 = 73)

// A card is Idle in its holder, Drag while it follows the finger and Drop once eaten or popped.
PELLO_ENUM(SpeechCardPlayerInteractionStatus, uint8_t, None = 0, Idle = 1, Drag = 2, Drop = 3)

}  // namespace games::hungry_frogs
