#pragma once
// The memory cards game's enumerations: what a level's cards show, the looks of the card backs,
// and the game's own sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::memory_cards {

PELLO_ENUM(CardContentType, int32_t, Spine = 0, Sprite = 1, Text_Numbers = 2, Text_Letters = 3)
PELLO_ENUM(CardsBackType, uint8_t, None = 0, Orange = 1, Green = 2, Blue = 3, Violet = 4)

// Effects play on the effects group as they are; the voice lines (6 to 9 and 13) in the game language.
PELLO_ENUM(MemoryCardsAudioEnum, uint8_t, Background_music_22 = 0, Card_Open = 1, Card_Close = 2, Negative_flip = 3,
           Tap_3 = 4, Win_15 = 5, Look_we_have_a_secret_cards_here = 6, Whats_hiden_inside_lets_find_out = 7,
           Wow_you_are_doing_a_greate_job = 8, Good_job_let_see_what_we_have_here = 9, Card_Appear = 10,
           Card_Match = 11, Card_Disappear = 12, Flip_card_and_find_pairs = 13)

// The spoken names of the animals and pictures on the cards: each member is the vocabulary's voice
// line of that word.
PELLO_ENUM(MemoryCardsWordsAudioEnum, int32_t, None = 0, Word_dog, Word_cat, Word_cow, Word_pig, Word_frog, Word_lion,
           Word_monkey, Word_rabbit, Word_duck, Word_owl, Word_panda, Word_fox, Word_elephant, Word_giraffe, Word_zebra,
           Word_penguin, Word_turtle, Word_butterfly, Word_bee, Word_snail, Word_circle, Word_square, Word_triangle,
           Word_rectangle, Word_star, Word_heart, Word_oval, Word_diamond)

}  // namespace games::memory_cards
