#pragma once
// The elf workshop's enumerations: toy shapes, the patterns a toy can wear (one bit each, so that a
// decoration names the set of patterns it fits), the three points of a toy that take a decoration,
// the kinds of pooled decoration views, the particle effects and the game's sounds. Saved toys keep
// positions in the catalogues, not these values, but authored data names them: a member never
// changes its value.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::elf_workshop {

PELLO_ENUM(ToyType, int32_t, None = 0, Ball = 1, Star = 2, Heart = 3, House = 4)

PELLO_ENUM(DecorationPoint, int32_t, None = 0, Top = 1, Middle = 2, Bottom = 3)

// Decorations as they sit on a toy (Template), their pieces (Part) and their icons in the bar (Icon).
PELLO_ENUM(DecorationViewType, int32_t, None = 0, Template = 1, Part = 2, Icon = 3)

PELLO_ENUM(DecorationType, int32_t, None = 0, DeerBall = 1, PenguinBall = 2, SantaBall = 4, SnowmanBall = 8,
           GingerbreadHouse = 16, HookHouse = 32, SantaHouse = 64, ToyHouse = 128, YellowHeartDecoration = 256,
           BlueHeartDecoration = 512, RedHeartDecoration = 1024, PurpleHeartDecoration = 2048,
           YellowStarDecoration = 4096, BlueStarDecoration = 8192, RedStarDecoration = 16384,
           PurpleStarDecoration = 32768)

// Whether every bit of `pattern` is set in `set`: a decoration fits a toy of that pattern. None is
// contained in every set.
constexpr bool ContainsPattern(DecorationType set, DecorationType pattern) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(pattern)) == static_cast<int32_t>(pattern);
}

// Stars at the bell on every press, stars at the bench toy when its last decoration is picked, a
// burst where a toy lands on the tree.
PELLO_ENUM(ChristmasParticleType, int32_t, BellStars = 0, ToyStars = 1, ToyOnTree = 2)

// The music, the bell's cheers, the chime of a chosen place and of a toy landing, the undo button's
// sound and the greeting (a voice line in the game's language).
PELLO_ENUM(ChristmasAudioEnum, int32_t, Correct_6 = 0, Correct_7 = 1, Choose_Done_Music = 2, Background_Music_8 = 3,
           Undo_Button = 4, Choose_a_toy_and_decorate_it = 5)

}  // namespace games::elf_workshop
