#pragma once
// Pictures drawn together (a character's own parts) laid out on one sheet, so that the app keeps
// them in one texture and joins their draws. Each part's corner, from the bottom left as the GPU
// counts, is a multiple of SheetAlignment, and at least SheetGap transparent pixels lie between two
// parts: every mip level down to the one whose pixel is SheetAlignment wide averages a part's pixels
// alone, as the part's own picture's levels do, and sampling a part at its edge at those levels
// reads only the transparent gap beyond it, never a neighbour. The sheet's sides are multiples of
// SheetSideStep, so that a texture drawn small may keep its smaller levels alone.

#include <array>
#include <vector>

#include "tools/content/image.hpp"

namespace content_baker {

constexpr int SheetAlignment = 16;
constexpr int SheetGap = 16;
constexpr int SheetSideStep = 64;
// The widest sheet tried; parts wider than it widen it.
constexpr int SheetMaxWidth = 2048;

// A part's place on its sheet, in pixels from the sheet's bottom left.
struct SheetRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct SheetLayout {
    int width = 0;
    int height = 0;
    std::vector<SheetRect> rects;  // in the order of the sizes given
};

// Places parts of the given sizes (width, height) on the sheet of the smallest area (the squarer of
// two as large), tallest first, each as low as it goes; the same sizes always give the same layout.
SheetLayout LayOutSheet(const std::vector<std::array<int, 2>>& sizes);

// The sheet with each part copied into its rectangle; the rest is transparent.
Image ComposeSheet(const SheetLayout& layout, const std::vector<Image>& parts);

}  // namespace content_baker
