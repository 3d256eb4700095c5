#pragma once
// The reading gallery's names: the pictures a strip can belong to, the kinds of column set, and the
// game's sounds (its voice lines, effects and music, then the voiced words of the pictures).

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::reading_gallery {

// Two strips belong to the same picture when their types are equal.
PELLO_ENUM(ScrollItemType, int32_t, None = 0, Cat = 1, Dog = 2, Pig = 3, Bee = 4, Cow = 5, Apple = 6, Pizza = 7,
           Robot = 8, Tiger = 9, Candy = 10, Banana = 11, Tomato = 12, Pajama = 13, Camera = 14, Potato = 15,
           Bread = 16, Butter = 17, Button = 18, Castle = 19, Clock = 20, Cookie = 21, Crown = 22, Glove = 23,
           Grape = 24, Guitar = 25, Hammer = 26, Honey = 27, Magnet = 28, Mango = 29, Peach = 30, Planet = 31,
           Salami = 32, Train = 33, Truck = 34, Wallet = 35)

// The gallery only ever looks up `Vertical` column sets.
PELLO_ENUM(ScrollType, int32_t, None = 0, Horizontal = 1, Vertical = 2)

PELLO_ENUM(ReadingGalleryAudioEnum, int32_t, None = 0,
           // The voiced words (the cow's too, so that every picture of the gallery says its word).
           Cat = 1, Dog = 2, Pig = 3, Bee = 4, Cow = 5, Apple = 6, Pizza = 7, Robot = 8, Tiger = 9, Candy = 10,
           Banana = 11, Tomato = 12, Pajama = 13, Camera = 14, Potato = 15,
           // Voice lines, effects and music.
           Lets_piece_it_together = 16, Uh_oh_cactus_mixed_it_up = 17,
           Great_job_detective_the_pictures_perfect_again = 18, Somethings_not_right_here_lets_piece_it_together = 19,
           Whoa_looks_like_cactus_mixed_things_up = 20, Cactus_steps = 21, Cactus_laugh_0 = 22, Cactus_run = 23,
           Disappear_1 = 24, Disappear_2 = 25, Surprise_0 = 26, Negative_0 = 27, Tap_4 = 28, Creak = 29, Ygu = 30,
           Win_8 = 31, Background_Music_30 = 33,
           // More voiced words.
           Gloves = 34, Mango = 35, Honey = 36, Train = 37, Bread = 38, Clock = 39, Crown = 40, Grape = 41, Peach = 42,
           Truck = 43, Magnet = 44, Salami = 45, Wallet = 46, Cookie = 47, Castle = 48, Hammer = 49, Button = 50,
           Planet = 51, Butter = 52, Guitar = 53)

}  // namespace games::reading_gallery
