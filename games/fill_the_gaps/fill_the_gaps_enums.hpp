#pragma once
// The fill-the-gaps game's sounds and the objects its pictures are made of.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::fill_the_gaps {

// The names of the pictures' objects; stored as numbers in the locations and the items data
// (79 and 88 are not used) and sent by name in analytics.
PELLO_ENUM(PuzzleItemsEnum, int32_t, None = 0, Mirror = 1, Potty = 2, Shampoo = 3, Soap = 4, Toothbrush = 5,
           Toothpaste = 6, Towel = 7, Ant = 8, Bee = 9, Butterfly = 10, Caterpillar = 11, Grasshopper = 12,
           Ladybug = 13, Spider = 14, Ear = 15, Eye = 16, Hand = 17, Leg = 18, Mouth = 19, Nose = 20, Stomach = 21,
           CoralReef = 22, Fish = 23, SeaStar = 24, Seahorse = 25, Seaweed = 26, Shrimp = 27, Whale = 28, Cap = 29,
           Dress = 30, Gloves = 31, Scarf = 32, Shirt = 33, Shorts = 34, TShirt = 35, Fork = 36, Glass = 37, Knife = 38,
           Pan = 39, Plate = 40, Pot = 41, Spoon = 42, Drums = 43, Guitar = 44, Maracas = 45, Microphone = 46,
           Piano = 47, Trumpet = 48, Violin = 49, Plum = 50, Grape = 51, Cherry = 52, Strawberry = 53, Kiwi = 54,
           Pineapple = 55, Orange = 56, Candles = 57, Candy = 58, Cookie = 59, Cup = 60, Marshmallow = 61,
           PartyHat = 62, Car = 63, Bicycle = 64, Bus = 65, Truck = 66, Tractor = 67, Train = 68, Scooter = 69,
           SweetCherry = 70, Magpie = 71, Owl = 72, Parrot = 73, Pigeon = 74, Sparrow = 75, Swallow = 76,
           Woodpecker = 77, Chisel = 78, Hammer = 80, Pliers = 81, Roller = 82, Saw = 83, Screw = 84, Eraser = 85,
           Glue = 86, Marker = 87, Pen = 89, Pencil = 90, Scissors = 91, Bird = 92, Bush = 93, Flower = 94, Grass = 95,
           Panel = 96, Rain = 97, Rainbow = 98, Tree = 99, Shell = 100, Boat = 101, Hammock = 102, Hat = 103,
           Lemonade = 104, Sun = 105, Tent = 106, Basket = 107, Mushroom = 108, Leaves = 109, Pumpkin = 110,
           Raincoat = 111, RubberBoots = 112, Umbrella = 113, Dove = 114, Notebook = 115, Dragonfly = 116, Frog = 117,
           Reeds = 118, LotusFlower = 119, Beaver = 120, Trout = 121, Duck = 122, Door = 123, Window = 124, Chair = 125,
           Table = 126, Bed = 127, Wardrobe = 128, Lamp = 129, Giraffe = 130, Fox = 131, Wolf = 132, Kangaroo = 133,
           Koala = 134, Hippo = 135, Crocodile = 136, RubberRing = 137, PileOfLeaves = 138, Boots = 139, Snowfall = 140,
           Snowflake = 141, Snowman = 142, Sled = 143, Penguin = 144, Icicle = 145, Skates = 146, Hay = 147,
           Scarecrow = 148, Wheat = 149, Pie = 150, Acorn = 151, Sunflower = 152, Barn = 153, Drill = 154, Carpet = 155)

// 12, 14, 15 and 16 are voice in the game's language; the rest are music and effects. 13 is not used.
PELLO_ENUM(FillTheGapsAudioEnum, int32_t, Background_music_30 = 0, Bell_2 = 1, Tap_7 = 2, Tap_8 = 3, Tap_9 = 4,
           Tap_17 = 5, Mistake_10 = 6, Tap_18 = 7, Win_13 = 8, Woo_Hoo = 9, Yay_1 = 10, Yoo_hoo_0 = 11,
           You_solving_this_puzzles_like_a_pro = 12, This_must_be_chalanging_can_you_do_it = 14, Lets_do_this_one = 15,
           Drag_pazzles_to_complite_it = 16)

}  // namespace games::fill_the_gaps
