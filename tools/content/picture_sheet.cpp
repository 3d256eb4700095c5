/*
 * Packs parts by trying one skyline packing for each candidate sheet width and keeping the
 * smallest result, then copies the images into the places found. LayOutSheet settles the order of
 * the parts once, and LayOutSkyline places them in that order for the width it is given.
 * ComposeSheet expects the parts in the order in which their sizes were given, as the places are
 * stored by that index. Packing counts in cells of SheetAlignment pixels and turns them into
 * pixels when a place is recorded.
 */
#include "tools/content/picture_sheet.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace content_baker {
namespace {

int RoundUp(int value, int step) { return (value + step - 1) / step * step; }
// A part of 17 pixels takes 2 cells of 16.
int Cells(int pixels) { return (pixels + SheetAlignment - 1) / SheetAlignment; }

// Each part in turn at the lowest place of a skyline over columns of the alignment's width, the
// leftmost of those as low, its cell its size rounded up to the alignment and the gap beyond on its
// right and above; a gap beyond the sheet's right side or top needs no room.
SheetLayout LayOutSkyline(const std::vector<std::array<int, 2>>& sizes, const std::vector<size_t>& order, int width) {
    const int columns = width / SheetAlignment, gap = SheetGap / SheetAlignment;
    std::vector<int> skyline(size_t(columns), 0);
    SheetLayout layout;
    layout.rects.resize(sizes.size());
    int usedWidth = 0, usedHeight = 0;
    for (size_t index : order) {
        auto [partWidth, partHeight] = sizes[index];
        const int across = Cells(partWidth);
        int bestColumn = 0, bestRow = -1;
        for (int column = 0; column + across <= columns; ++column) {
            const int end = std::min(columns, column + across + gap);
            const int row = *std::max_element(skyline.begin() + column, skyline.begin() + end);
            if (bestRow < 0 || row < bestRow) {
                bestRow = row;
                bestColumn = column;
            }
        }
        const int end = std::min(columns, bestColumn + across + gap);
        // The gap is raised with the part, so the next one beside or above starts a cell further
        // on. A part 40 wide and 20 high at column 0, row 0 sets columns 0 to 3 to height 3.
        std::fill(skyline.begin() + bestColumn, skyline.begin() + end, bestRow + Cells(partHeight) + gap);
        const SheetRect rect{bestColumn * SheetAlignment, bestRow * SheetAlignment, partWidth, partHeight};
        layout.rects[index] = rect;
        usedWidth = std::max(usedWidth, rect.x + partWidth);
        usedHeight = std::max(usedHeight, rect.y + partHeight);
    }
    // The sides come from the space used, not from the width tried; with no parts both are still
    // 64.
    layout.width = RoundUp(std::max(usedWidth, 1), SheetSideStep);
    layout.height = RoundUp(std::max(usedHeight, 1), SheetSideStep);
    return layout;
}

}  // namespace

SheetLayout LayOutSheet(const std::vector<std::array<int, 2>>& sizes) {
    for (const auto& [width, height] : sizes)
        if (width <= 0 || height <= 0) throw std::invalid_argument("a part on a sheet has no pixels");
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // The index decides between equal sizes, which makes the order total.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a][1] != sizes[b][1]) return sizes[a][1] > sizes[b][1];
        return sizes[a][0] != sizes[b][0] ? sizes[a][0] > sizes[b][0] : a < b;
    });
    int widest = 0;
    for (const auto& size : sizes) widest = std::max(widest, size[0]);
    SheetLayout best;
    int64_t bestArea = 0;
    // The first width must hold the widest part, or LayOutSkyline would find no column for it. A
    // widest part of 100 starts at 128; one of 3000 leaves the single width 3008.
    for (int width = RoundUp(std::max(widest, 1), SheetSideStep);
         width <= std::max(SheetMaxWidth, RoundUp(widest, SheetSideStep)); width += SheetSideStep) {
        auto layout = LayOutSkyline(sizes, order, width);
        int64_t area = int64_t(layout.width) * layout.height;
        bool better = best.width == 0 || area < bestArea ||
                      (area == bestArea && std::max(layout.width, layout.height) < std::max(best.width, best.height));
        if (better) {
            best = std::move(layout);
            bestArea = area;
        }
    }
    return best;
}

Image ComposeSheet(const SheetLayout& layout, const std::vector<Image>& parts) {
    if (parts.size() != layout.rects.size()) throw std::invalid_argument("a sheet's parts and places differ in number");
    Image sheet(layout.width, layout.height);
    for (size_t index = 0; index < parts.size(); ++index) {
        const auto& part = parts[index];
        const auto& rect = layout.rects[index];
        if (part.width != rect.width || part.height != rect.height)
            throw std::invalid_argument("a part's size is not that of its place on the sheet");
        // The sheet's rows run from the top, its places from the bottom.
        const int top = layout.height - rect.y - rect.height;
        // On a sheet 128 high, a part 40 high at y 16 starts at row 72.
        for (int row = 0; row < part.height; ++row)
            std::copy_n(part.pixels.begin() + ptrdiff_t(row) * part.width, part.width,
                        sheet.pixels.begin() + ptrdiff_t(top + row) * sheet.width + rect.x);
    }
    return sheet;
}

}  // namespace content_baker
