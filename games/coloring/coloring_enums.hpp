#pragma once
// The colouring game's enumerations: its sounds and voice lines, and the kinds of page button.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::coloring {

// Effects play on the effects group as they are; the voice lines (1 to 4) in the game language.
PELLO_ENUM(ColoringAudioEnum, int32_t, None = 0, Pick_Image_To_Color = 1, Choose_Tool = 2, Swipe_Palette_Color = 3,
           Nice_Work_Paint_Something = 4, Background_Music_6 = 5, Tap_13 = 6, Tap_14 = 7, Tap_5 = 8, Tap_11 = 9,
           Brush = 10, Marker = 11, Eraser = 12, Tracing_1 = 13, Win_3 = 14, Tracing_2 = 15)

// A button of the page list: a page, or the button that adds a blank one.
PELLO_ENUM(LevelViewType, int32_t, None = 0, Coloring = 1, Add = 2)

}  // namespace games::coloring
