#pragma once
// The audio enumerations the app core itself plays, the spoken-number lookup, and the file suffix of
// each language's voice recordings.

#include "engine/data/enum_table.hpp"
#include "services/localization/language.hpp"

#include <map>
#include <string>

namespace core::audio {

PELLO_ENUM(CommonAudioEnum, int32_t, Tap_0 = 0, Tap_8 = 1, Correct_0 = 2, Puzzle_Back = 3, Correct_8 = 4, Win_17 = 5,
           One_More_Time = 11, Try_Again = 12, Dont_Give_Up = 13, Tap_9 = 14, Mistake_2 = 15, Mistake_6 = 16,
           Mistake_7 = 17, Win_6 = 18, Win_7 = 19, Awesome_lets_go_back_to_the_game = 20)

// Each spoken number's value equals the number.
PELLO_ENUM(NumbersAudioEnum, int32_t, None = -1, Zero = 0, One = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6,
           Seven = 7, Eight = 8, Nine = 9, Ten = 10, Eleven = 11, Twelve = 12, Thirteen = 13, Fourteen = 14,
           Fifteen = 15, Sixteen = 16, Seventeen = 17, Eighteen = 18, Nineteen = 19, Twenty = 20)

// The spoken names of the shapes: each member is the vocabulary's voice line of that word
// (Ellipse says "Oval").
PELLO_ENUM(FiguresAudioEnum, int32_t, None = 0, Circle = 1, Diamond = 2, Ellipse = 3, Heart = 5, Square = 8, Star = 9,
           Triangle = 10)

// The spoken names of the colours, shared by every game that names a colour.
PELLO_ENUM(ColorsAudioEnum, int32_t, None = 0, Black = 1, Blue = 2, Green = 3, Grey = 4, LightBlue = 5, Orange = 6,
           Pink = 7, Red = 8, Violet = 9, White = 10, Yellow = 11, Purple = 12)

// The mascot's voice lines that any game may play: greetings, praise and gentle "no"s.
PELLO_ENUM(CommonTiboAudioEnum, int32_t, Woo_Hoo = 0, Ooy = 2, No_No_No_No = 3, Hello = 4, Oy_No = 5, Awesome = 6,
           Excellent = 7, Aha = 8, Thats_Good = 9, Yay_2 = 10, Nope = 11, Lets_Try_Again = 12,
           Lets_Try_Another_One = 13)

// The sounds of props and pictures (animals, vehicles, eating); None plays nothing.
PELLO_ENUM(FunItemsAudioEnum, int32_t, None = -1, Cow_moo = 0, Ambulance = 1, Eating_1 = 2, Crunch = 3, Munch = 4,
           Pop = 5, Squish = 6, Slurp = 7, Bicycle_bell = 8, Car_horn = 9, Siren = 10, Bus_horn = 11,
           Train_whistle = 12, Ship_horn = 13, Propeller = 14, Jet = 15, Engine = 16, Tram_bell = 17, Splash = 18,
           Bee_buzz = 19, Bird_tweet = 20, Duck_quack = 21, Frog_croak = 22, Sheep_baa = 23, Cat_meow = 24,
           Lion_roar = 25, Mouse_squeak = 26, Pig_oink = 27, Rooster_crow = 28, Dog_woof = 29, Horse_neigh = 30,
           Rabbit_hop = 31, Snake_hiss = 32, Turkey_gobble = 33, Claw_snap = 34)

class NumberToAudioEnumConverter final {
public:
    // The spoken key of 0..10; any other number logs an error under the Game tag and gives One.
    static NumbersAudioEnum GetDigitAudioKey(int number);
};

class AudioConstants final {
public:
    // English has the empty suffix.
    static const std::map<services::localization::Language, std::string>& LanguageSuffixes();
};

}  // namespace core::audio
