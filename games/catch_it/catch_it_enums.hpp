#pragma once
// The catch-it game's enumerations: the colours of baskets and characters, the environments and
// their character kinds, the particle kinds, the judgement of a drop, the characters' states and
// transitions, and the game's sounds.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::catch_it {

// Default is never given to a basket or a character; the seven others are the playable colours.
PELLO_ENUM(ColorType, int32_t, Default = 0, Blue = 1, Green = 2, Orange = 3, Pink = 4, Purple = 5, Red = 6, Yellow = 7)
PELLO_ENUM(EnvironmentType, int32_t, Default = 0, Garden = 1, Jungle = 2, Desert = 3)
PELLO_ENUM(CharacterType, int32_t, None = 0, Lizard = 1, Ladybug = 2, Caterpillar = 3)
PELLO_ENUM(CatchItParticleType, int32_t, Star = 0, Basket = 1, CharacterHighlighting = 2)

// Default: not judged yet, or dropped outside a basket. Correct: into a basket of its colour with
// room left. InCorrect: into another basket, or a full one.
PELLO_ENUM(DragResult, int32_t, Default = 0, Correct = 1, InCorrect = 2)

PELLO_ENUM(StateID, int32_t, NullStateID = 0, Jump = 1, Idle = 2, Tap = 3, RunAway = 4, PingPongMove = 5, Move = 6,
           Drag = 7, Return = 8, MoveToHidingPoint = 9, HelperDrag = 10)
PELLO_ENUM(Transition, int32_t, NullTransition = 0, TransitToJump = 1, TransitToIdle = 2, TransitToTap = 3,
           TransitToRunAway = 4, TransitToPingPongMove = 5, TransitToMove = 6, TransitToDrag = 7, TransitToReturn = 8,
           TransitToHelperDrag = 9)

// Effects play on the effects group as they are; the two hint lines are voice lines in the game's
// language.
PELLO_ENUM(CatchItAudioEnum, int32_t, Background_Music_33 = 0, Let_s_catch_and_count_a_little = 1, Run = 2, Aww = 3,
           Opps = 4, Yikes = 5, Woo_hoo = 6, Yoo_hoo_0 = 7, Yay_1 = 8, Tap_19 = 10, Woo_hoo_pitched = 11,
           Hey_pitched = 12, Mouse_qi = 13, O_o_y_pitched = 14, Yippe_Pitched = 15, Win_1 = 16, Tap_20 = 17,
           Win_13 = 18, Drag_character_to_basket_matching_color = 19, Tap_9 = 20, Tap_4 = 21)

}  // namespace games::catch_it
