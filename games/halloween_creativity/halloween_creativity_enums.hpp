#pragma once
// The Halloween creator's enumerations: the characters a child builds, the decor items of each,
// the game's states and its sounds and voice lines. Their values are kept in the ghost house's
// stores, so a member never changes its value.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::halloween_creativity {

PELLO_ENUM(CharacterType, uint8_t, None = 0, Cauldron = 1, Monster = 2, Pumpkin = 3)

PELLO_ENUM(PumpkinItemType, uint8_t, None = 0, Eyes1 = 1, Eyes2 = 2, Eyes3 = 3, Eyes4 = 4, Eyes5 = 5, Mouth1 = 6,
           Mouth2 = 7, Mouth3 = 8, Mouth4 = 9, Mouth5 = 10, CapPirate = 11, CapSanta = 12, CapWitch = 13, CapWoman = 14,
           Crown = 15)

PELLO_ENUM(CauldronItemType, uint8_t, None = 0, Frog = 1, HandZombie = 2, Cucumber = 3, VoodooDoll = 4, Shoe = 5,
           Shit = 6, Flowers = 7, Feathers = 8, Sock = 9, MagicPowder = 10, Eye = 11, Mushroom = 12, Apple = 13,
           Bottle = 14)

// The right-hand horns come last, after the cap.
PELLO_ENUM(MonsterItemType, uint8_t, None = 0, SnailEyes = 1, FunnyEyes = 2, NormalEyes = 3, EvilEyes = 4,
           SingleEye = 5, Mouth1 = 6, Mouth2 = 7, Mouth3 = 8, Mouth4 = 9, HandRobotL = 10, HandRobotR = 11,
           HandsOctopusL = 12, HandsOctopusR = 13, Hands1L = 14, Hands1R = 15, Hands2L = 16, Hands2R = 17, Hands3L = 18,
           Hands3R = 19, LegRobotL = 20, LegRobotR = 21, Leg1L = 22, Leg1R = 23, Leg2L = 24, Leg2R = 25, Leg3L = 26,
           Leg3R = 27, Leg4L = 28, Leg4R = 29, BlueButterfly = 30, RedButterfly = 31, Tie = 32, Horns1L = 33,
           Horns2L = 34, HairGreen = 35, HairOrange = 36, HairPink = 37, HairViolet = 38, HairYellow = 39, Cap = 40,
           Horns1R = 41, Horns2R = 42)

// The ghost house, a character being picked, the character editor.
PELLO_ENUM(GameState, uint8_t, None = 0, MainLocation = 1, PickCharacter = 2, CharacterEditor = 3)

// Effects play on the effects group as they are; the greeting and the helpers' voices (13 and 15 to
// 18) in the game language. Lightning to rainbow (6 to 11) are the props' and the cauldron's
// reactions' sounds, named by the scene's data.
PELLO_ENUM(HalloweenCreativityAudioEnum, int32_t, None = 0, Background_music_15 = 1, Appearance_0 = 2, Transition_1 = 3,
           Reaction_0 = 4, Cauldron_Boiled = 5, Lightning_0 = 6, Bubbles_0 = 7, Small_Explosion = 8, Shutter = 9,
           Steam = 10, Rainbow = 11, Plop = 12, Halloween_voice_start_1 = 13, Halloween__voice_helper_1 = 15,
           Halloween__voice_helper_2 = 16, Halloween__voice_helper_3 = 17, Halloween__voice_helper_4 = 18, Tap_8 = 19)

}  // namespace games::halloween_creativity
