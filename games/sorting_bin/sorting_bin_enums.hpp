#pragma once
// The sorting bins game's enumerations: the bins' categories, the levels, the locations, the
// pieces of litter, and the game's own sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::sorting_bin {

PELLO_ENUM(GarbageCategory, uint8_t, None = 0, Glass = 1, Metal = 2, Organic = 3, Paper = 4, Plastic = 5)
PELLO_ENUM(LevelId, uint8_t, None = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4, Level5 = 5, Level6 = 6,
           Level7 = 7, Level8 = 8, Level9 = 9)
PELLO_ENUM(LocationId, uint8_t, None = 0, Gardens = 1, Beach = 2, Town = 3)
PELLO_ENUM(ItemType, uint8_t, None = 0, Aerosol, Bag, Banana, Bocal, Bottle1, Bottle2, Bowl, Box, Burger, Cabage, Cake,
           Carrot, Chicken, CoatHanger, Cream1, Cream2, CrumpledPaper, Cup, Detail, Detergent, Flour, Fork, FrayingPan,
           Glass, Hat, Jug, Medicine, Milk, Mirror, Newspaper, PaperCup, Papers, PizzaBox, PlasticBottle1,
           PlasticBottle2, Plate, Pot, Pot1, Potato, Salami, Scissors, Shampoo, Soap, Soda, Spoon, Spray, Tomato,
           ToothPaste, Trumpet, Watermelon)

// Effects play on the effects group; intro_Sorting, the helpers and the between-levels lines in the
// game language.
PELLO_ENUM(SortingBinAudioEnum, int32_t, None = 0, Background_music_26 = 1, intro_Sorting = 2, Garbage_01 = 3,
           Garbage_02 = 4, Glass = 5, Iron = 6, Organic = 7, Paper_1 = 8, Plastic = 9, Sorting_wrong = 10, Win_16 = 11,
           Helper_2_Sorting = 13, Helper_3_Sorting = 14, Sorting_between_levels_1 = 16, Sorting_between_levels_2 = 17,
           Sorting_between_levels_3 = 18, Amazing_thanks_for_helping = 19, Disposal_garbage_0 = 22,
           Disposal_garbage_1 = 23, Win_7 = 24)

}  // namespace games::sorting_bin
