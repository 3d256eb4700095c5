#pragma once
// The flying letters game's enumerations: the words it spells, its places of flight and its sounds.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::flying_letters {

// The words, one a level: the name is the level id, in lower case the letters to spell, and the
// value is the key of the word's voice.
PELLO_ENUM(PoopSpellingWord, int32_t, None = 0, Ant = 1, Apple = 2, Cake = 3, Car = 4, Cat = 5, Cloud = 6, Dog = 7,
           Duck = 8, Fish = 9, Flower = 10, Monkey = 11, Boat = 12, Pear = 13, Pig = 14, Plum = 15, Snail = 16,
           Rocket = 17, Tomato = 18, Train = 19, Zebra = 20)

// Where a flight takes place.
PELLO_ENUM(LocationType, int32_t, None = 0, Spring = 1, Space = 2, SweetWorld = 3)

// Effects and music play as they are; the voice lines (1 to 10) in the game's language.
PELLO_ENUM(RoruduRireAudioEnum, int32_t, None = 0, Flappy_poop_intro = 1, Flappy_poop_tap = 2,
           You_almast_there_try_again = 3, Lets_give_another_shot = 4, Easy_deasy_that_not_quit_right = 5,
           Wow_you_are_doing_a_greate_job = 6, You_are_doing_greate_job_lets_move_on = 7, You_are_champ_great_job = 8,
           Amazing_thanks_for_helping = 9, Fantastik_you_are_doing_greate = 10, Background_music_11 = 11,
           Background_music_10 = 13, Cactus_Steps = 14, Cactus_Aiming = 15, Cactus_hit_word = 16, Cactus_Laugh_0 = 17,
           Cactus_Run = 18, Poop_Appearance = 19, Poop_Disappearance = 20, Jump_1 = 21, Jump_2 = 22, Jump_3 = 23,
           Fell = 24, Game_Over = 25, Adding_0 = 26, Breaking = 27, Portal_1 = 28, Portal_2 = 29, Mistake_2 = 30,
           Mistake_3 = 31, Mistake_4 = 32, Win_16 = 33, Appearance_1 = 34, Bubbles_1 = 35, Tap_16 = 36, Moving_1 = 37,
           Contact_1 = 38, Contact_2 = 39, Lightning_1 = 40, Grumbling = 41)

// Whether an audio key of the game is one of its voice lines.
constexpr bool IsVoiceLine(RoruduRireAudioEnum key) {
    auto value = static_cast<int32_t>(key);
    return value >= 1 && value <= 10;
}

}  // namespace games::flying_letters
