#pragma once
// The candy words game's enumerations: the kinds of words a sentence is made of, the piñatas, and
// the game's sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::candy_words {

// Flags: Article is either article.
PELLO_ENUM(WordType, int32_t, None = 0, Noun = 1, Verb = 2, ArticleA = 4, ArticleAn = 8, Article = 12)

// Whether every flag of `part` is set in `whole`: Article covers ArticleA, ArticleAn and itself;
// every type covers None.
constexpr bool Covers(WordType whole, WordType part) {
    return (static_cast<int32_t>(part) & ~static_cast<int32_t>(whole)) == 0;
}

PELLO_ENUM(PinataType, int32_t, None = 0, Horse = 1, Dino = 2, Star = 3)

PELLO_ENUM(CandyWordsAudioEnum, int32_t, None = 0, Arm = 1, Article_A = 2, Article_An = 3, Ball = 4, Bird_2 = 5,
           Book = 6, Box_2 = 7, Duck_2 = 8, Each_treat_has_a_word = 9, Egg_2 = 10, Find_the_ones_that_go_together = 11,
           Fish_2 = 12, Idea = 13, Like = 14, Match_words_that_go_together = 15, Runs = 16, Sings = 17, Sleeps = 18,
           Stops = 19, Swims = 20, Tap_here = 21, Candy_mountain = 22, Pinata_finish = 23, Point_woo_hoo = 24,
           Punch_01 = 25, Punch_02 = 26, Punch_03 = 27, Rope_1 = 28, Rope_2 = 29, Dog = 30, Cat = 31, Car = 32,
           Ant = 33, Apple = 34, Owl = 35, Background_music_22 = 36, Tap_9 = 37, Mistake_2 = 38, Mistake_6 = 39,
           Mistake_7 = 40, Tap_14 = 41, Win_8 = 42, Move_tubule = 43, Tap_3 = 44, Candy_move = 45)

}  // namespace games::candy_words
