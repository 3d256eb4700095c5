#pragma once
// The cooking game's kinds: its sounds and voice lines, the spoken food names, the food items,
// the dishes and the condiments.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::cooking {

// Values 11-19 and 27-32 are Tibo's lines, played in the game's language; the rest are effects
// and the music, played as they are.
PELLO_ENUM(CookingAudioEnum, int32_t, None = 0, Background_music_7 = 1, Tap_13 = 2, Correct_1 = 3, Salt_pepper = 4,
           Lemon_squeeze = 5, Ketchup = 6, Disappear_1 = 7, Disappear_3 = 8, Napkin = 9, Win_7 = 10,
           Tap_on_product_that_matches_recipe = 11, To_cook_dish_we_need_ingredients = 12, Lets_cook_together = 13,
           Yay_now_we_can_cook_dish = 14, I_so_hungry_please_feed_me = 15, Mmm_that_was_tasty_thank_you = 16,
           Wow_you_are_doing_a_greate_job = 17, You_are_champ_great_job = 18, Feed_tibo = 19, Karate_kick = 20,
           Punch_02 = 21, Disposal_garbage_1 = 22, Sneezing_1 = 23, Eructation_with_fire = 24, Chew = 25,
           Drink_short = 26, Can_you_find_the = 27, Hi_im_tibo_welcome_to_my_kitchen = 28,
           I_will_show_you_my_favorite_dish = 29, To_cook_this_dish_we_need_some_ingredients = 30,
           Nope_lets_try_another_one = 31, This_is_going_to_be_delicious_thanks_for_helping_lets_taste_it = 32)

// The foods a child can tap; the food's record in the food storage is found by it.
PELLO_ENUM(FoodItemType, int32_t, None = 0, Banana = 1, Cheese = 2, Cherry = 3, Chocolate = 4, Dough = 5, Egg = 6,
           Eggplant = 7, Flour = 8, Honey = 9, Kiwi = 10, Milk = 11, Mushroom = 12, Onion = 13, Pasta = 14, Pepper = 15,
           Potato = 16, Salami = 17, Strawberry = 18, Tomato = 19)

// The spoken food names: the food items' values, and a few dishes and fruits besides.
PELLO_ENUM(FoodAudioEnum, int32_t, None = 0, Banana = 1, Cheese = 2, Cherry = 3, Chocolate = 4, Dough = 5, Egg = 6,
           Eggplant = 7, Flour = 8, Honey = 9, Kiwi = 10, Milk = 11, Mushroom = 12, Onion = 13, Pasta = 14, Pepper = 15,
           Potato = 16, Salami = 17, Strawberry = 18, Tomato = 19, Cake = 20, Pizza = 21, Pie = 22, Plum = 23,
           Apple = 24, Pear = 25)

PELLO_ENUM(RecipeType, int32_t, Cake = 0, GrilledVegetables = 1, IceCream = 2, PastaPrimavera = 3, Pizza = 4)

// What the child may put on the meal before Tibo's next bite.
PELLO_ENUM(CondimentType, int32_t, Pepper = 0, Salt = 1, Ketchup = 2, Lemon = 3)

}  // namespace games::cooking
