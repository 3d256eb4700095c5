#pragma once
// The harvest game's enumerations: the crops (flags, so that a level or a crop point names a set
// of them), the meals the combine makes, the walking speeds, the fields walked through, the
// triggers laid along the way, Tibo's animations and the game's sounds and crop names.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::harvest {

// Single crops are powers of two; the last four members name sets of them. No member has the
// value 32.
PELLO_ENUM(ItemType, int32_t, None = 0, Orange = 1, Apple = 2, Cherry = 4, Pear = 8, Plum = 16, Raspberry = 64,
           Pineapple = 128, Watermelon = 256, Cabbage = 512, Broccoli = 1024, Corn = 2048, Tomato = 4096, Pepper = 8192,
           Eggplant = 16384, Pumpkin = 32768, TreeFruits = 31, GroudFruits = 448, Fruits = 479, Vegetables = 65024)

constexpr ItemType operator|(ItemType a, ItemType b) {
    return static_cast<ItemType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ItemType operator&(ItemType a, ItemType b) {
    return static_cast<ItemType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr ItemType operator~(ItemType a) { return static_cast<ItemType>(~static_cast<int32_t>(a)); }
// True when every bit of `part` is set in `set` (None is in every set).
constexpr bool Contains(ItemType set, ItemType part) { return (set & part) == part; }
// A crop counts as a fruit when it has no bit outside the fruits; every other crop is a vegetable.
constexpr bool IsFruit(ItemType type) { return (type & ~ItemType::Fruits) == ItemType::None; }

PELLO_ENUM(MealType, int32_t, None = 0, YellowJuice = 1, RedJuice = 2, VioletJuice = 3, Salad = 4,
           GrilledVegetables = 5)

PELLO_ENUM(SpeedType, int32_t, None = 0, Slow = 1, Default = 2, Fast = 3, SuperFast = 4)

PELLO_ENUM(EnvironmentType, int32_t, None = 0, Field = 1, Garden = 2)

// What a trigger laid along the walk asks for when the walker reaches it.
PELLO_ENUM(ActionType, int32_t, None = 0, SpawnNewPart = 1, StopTibo = 2, StopCamera = 3)

// Tibo's harvest animations; the rig's animation names are the member names.
PELLO_ENUM(TiboAnimation, int32_t, None = 0, Tibo_bin_stop_1 = 1, Tibo_bin_stop_2 = 2, Tibo_bin_walk = 3,
           Tibo_bin_walk_correct = 4, Tibo_bin_walk_mistake = 5, Tibo_stop_idle_1 = 6, Tibo_stop_idle_2 = 7,
           Tibo_drink_juice = 8, Tibo_eat = 9)

PELLO_ENUM(HarvestAudioEnum, int32_t, Background_music_16 = 0, Tap_7 = 1, Tap_13 = 2, Tap_14 = 3, Mistake_6 = 4,
           Bubbles_2 = 5, Bell_done_4 = 6, Eat = 7, Drink = 8, Win_7 = 9,
           The_harvest_is_ripe_its_time_to_gather_it = 10, Tap_on_the_vegetable = 11, Tap_on_the_fruit = 12,
           Press_the_button = 13, Good_job_will_you_help_me_with_the_next_garden = 14,
           You_done_a_great_job_but_have_more_food_to_gather = 15, Disposal_garbage_0 = 16, Disposal_garbage_1 = 17)

// The spoken names of fruits and vegetables.
PELLO_ENUM(FruitAndVegetableAudioEnum, int32_t, None = 0, Apple = 1, Cherry = 2, Pear = 3, Peach = 4, Plum = 5,
           Pepper = 6, Cauliflower = 7, Corn = 8, Cucumber = 9, Pumpkin = 10, Tomato = 11, Watermelon = 12, Banana = 13,
           Coconut = 14, Mango = 15, Orange = 16, Pineapple = 17, Pomegranate = 18, Grape = 19, Lemon = 20,
           Raspberry = 21, Kiwi = 22, Strawberry = 23, Cabbage = 24, Broccoli = 25, Eggplant = 26)

}  // namespace games::harvest
