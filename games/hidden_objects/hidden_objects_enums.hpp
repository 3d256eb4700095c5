#pragma once
// The hidden objects game's enumerations: the item categories a level is played with, the
// locations, the level ids, the kinds of everyday object a figure item shows, and the game's
// sounds and voice lines.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::hidden_objects {

PELLO_ENUM(ItemCategory, uint8_t, None = 0, Letters = 1, Numbers = 2, Figures = 3)

PELLO_ENUM(LocationId, uint8_t, None = 0, Beach = 1, Museum = 2, ChildrenRoom = 3, DinoWorld = 4, ChildrenRoom_v2 = 5,
           USA = 6, Egypt = 7, Brazil = 8)

PELLO_ENUM(LevelId, uint8_t, None = 0, LettersFromAToE = 1, LettersFromFToJ = 2, LettersFromKToO = 3,
           LettersFromPToT = 4, LettersFromUToZ = 5, NumbersFrom0To4 = 6, NumbersFrom5To9 = 7, LevelCircle = 8,
           LevelSquare = 9, LevelTriangle = 10, LevelOval = 11, LevelRectangle = 12, LevelRhombus = 13, LetterA = 14,
           LetterB = 15, LetterC = 16, LetterD = 17, LetterE = 18, LetterF = 19, LetterG = 20, LetterH = 21,
           LetterI = 22, LetterJ = 23, LetterK = 24, LetterL = 25, LetterM = 26, LetterN = 27, LetterO = 28,
           LetterP = 29, LetterQ = 30, LetterR = 31, LetterS = 32, LetterT = 33, LetterU = 34, LetterV = 35,
           LetterW = 36, LetterX = 37, LetterY = 38, LetterZ = 39, Number0 = 40, Number1 = 41, Number2 = 42,
           Number3 = 43, Number4 = 44, Number5 = 45, Number6 = 46, Number7 = 47, Number8 = 48, Number9 = 49,
           NumbersFrom6To9 = 50)

// The kind of everyday object a figure item shows; a hiding spot may accept single kinds.
PELLO_ENUM(HiddenObjectType, uint8_t, None = 0, Aquarium = 37, Ball = 38, Earth = 39, Tennis_Racket = 40,
           Wall_Clock = 41, Pillow = 42, Present = 43, Sticker = 44, Suitcase = 45, TV = 46, Cap = 47, Carrot = 48,
           Sail = 49, Pyramid = 50, Wigwam = 51, American_Ball = 52, Balloon = 53, Egg = 54, Mirror = 55, Railway = 56,
           Close_Board = 57, Chess = 58, Photo_Frame = 59, Microwave = 60, SchoolBag = 61, Kite = 62, Rocket = 63,
           Vase = 64, Whirligig = 65, Circle = 66, Donut = 67, Cookie = 68, Globe = 69, Pillow_Green_Circle = 70,
           Triangle = 71, Toy_Pyramid = 72, Sailboat = 73, Traffic_Cone = 74, Holiday_Cap = 75, Mountain_Picture = 76,
           Square = 77, Case = 78, Gift_Box = 79, Picture_Frame_Square = 80, Pillow_Blue_Square = 81, Oval = 82,
           Photo_Frame_Oval = 83, Palette = 84, Oval_Football = 85, Watermelon = 86, Rectangle = 87, Piano = 88,
           Book = 89, Picture_Frame_Rectangle = 90, Pillow_Yellow_Rectangle = 91, Tablet = 92)

// Effects play on the effects group; the praise, the hint voices and the shape instructions are
// voice lines in the game's language.
PELLO_ENUM(HiddenObjectsAudioEnum, int32_t, None = 0, Background_Music_18 = 1, Win_2 = 2, Scoring_points = 4,
           Negative_0 = 5, Fall_down = 6, Umbrella_Open = 7, Umbrella_Close = 8, Radio_1 = 9, Seagull_Voice = 10,
           Crab_Walk = 11, Crustacean = 12, Sail = 13, Radio_2 = 14, Radio_3 = 15, Radio_4 = 16, Radio_5 = 17,
           Seagull_Fly = 18, Lamp_On = 19, Lamp_Off = 20, Alarm = 21, Mummy_Close = 22, Mummy_Open = 23,
           Surprise_1 = 24, Form_pollen = 25, Skeleton_break = 26, Statue_break = 27,
           Fantastik_you_are_doing_greate_v2 = 28, Wow_you_are_doing_a_greate_job = 29, Egg_cracks = 30, Contact_1 = 31,
           Creak = 32, Volcano_1 = 33, Volcano_2 = 34, Plop = 35, Watter_correct = 36, Win_7 = 37, Win_8 = 38,
           Find_the_objects_that_look_like_a_circle = 39, Find_the_objects_that_look_like_an_oval = 40,
           Find_the_objects_that_look_like_a_triangle = 41, Find_the_objects_that_look_like_a_square = 42,
           Find_the_objects_that_look_like_a_rectangle = 43, Can_you_find_the_hidden_objects_Spot_and_tap_them = 44,
           Halloween__voice_helper_5 = 45, Halloween__voice_helper_6 = 46, Mistake_2 = 47, Mistake_6 = 48,
           Mistake_7 = 49, Tap_14 = 50, Tap_13 = 51, Brazil_carnaval_music_1 = 52, Brazil_carnaval_music_2 = 53,
           Brazil_carnaval_music_3 = 54, brazil_drums_1 = 55, brazil_drums_2 = 56, brazil_drums_3 = 57,
           kick_ball_1 = 58, kick_ball_2 = 59, kick_ball_3 = 60, parrot_say_hello = 61, whistle_finish = 62,
           whistle_start = 63, guitar_electro_1 = 64, guitar_electro_2 = 65, guitar_electro_3 = 66,
           guitar_electro_4 = 67, steam = 68, eagle_sound = 69, flute_sound = 70, pungi_sound = 71, run = 72,
           steps_1 = 73, steps_2 = 74, stone_closed = 75, stone_open = 76, tumble_weed_blowing = 77,
           basketball_chain_net = 78, basketball_dribbling_1 = 79, basketball_dribbling_2 = 80,
           basketball_dribbling_3 = 81, spinning_ball = 82, throw_backboard = 83, punch_01 = 84, magic = 85,
           miracle_pearl_short = 86, sorting_paper = 87, fallen_leaves_1 = 88, Beach_coconut = 89, Dressed_1 = 90,
           Drink = 91, Appearance = 92, Nandu_Action = 93, Party_dance_short_1 = 94, Hair_straightening = 95,
           Sneeze = 96)

// The found objects' spoken names: voice lines "HiddenObjects_" and the name in lower case.
PELLO_ENUM(HiddenObjectsWordsAudioEnum, int32_t, None = 0, Ball = 1, Cookie = 2, Donut = 3, Globe = 4, Clock = 5,
           Present = 6, Box = 7, Dice = 8, Ice_cube = 9, Pizza = 10, Sailboat = 11, Party_popper = 12, Mountain = 13,
           Egg = 14, Rugby_ball = 15, Balloon = 16, Mirror = 17, Television = 18, Book = 19, Picture = 20,
           Keyboard = 21)

// What the child (or a hint) did, as the noise count's streaks count it.
PELLO_ENUM(GameActionType, int32_t, None = 0, CorrectObject = 1, WrongObject = 2, Helper = 3)

}  // namespace games::hidden_objects
