/*
 * Collects screenshots and lays them out as one picture. Add shrinks a shot at once, so only the
 * small copies are held; Compose first splits them into rows, then measures the rows, and only
 * then creates the sheet and draws, since the sheet's size must be known beforehand.
 */
#include "tools/driver/contact_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace driver {
namespace {

constexpr int Margin = 16;
constexpr int Frame = 2;
const glm::u8vec4 Paper{0xff, 0xf9, 0xec, 0xff};
const glm::u8vec4 FrameInk{0x2e, 0x2a, 0x5a, 0xff};

}  // namespace

ContactSheet::ContactSheet(int shotHeight, int rowWidth) : _shotHeight(shotHeight), _rowWidth(rowWidth) {
    if (shotHeight < 1) throw std::invalid_argument("a contact sheet's shots need a height");
}

void ContactSheet::Add(const engine::Image& shot) {
    _shots.push_back(Shrink(shot, std::min(_shotHeight, shot.Height())));
}

engine::Image ContactSheet::Shrink(const engine::Image& image, int height) {
    // Also keeps a picture without height away from the division below.
    if (image.Height() <= 0 || height >= image.Height()) return image;
    height = std::max(height, 1);
    double scale = static_cast<double>(image.Height()) / height;
    int width = std::max(1, static_cast<int>(std::lround(image.Width() / scale)));
    // Taken anew from the rounded width, so that the last columns count: 100 pixels shrunk by 3
    // become 33, and steps of 3 would stop at 99.
    double scaleX = static_cast<double>(image.Width()) / width;
    engine::Image small(width, height);
    for (int y = 0; y < height; ++y) {
        // Neighbouring blocks meet without gap or overlap: from 1000 rows to 360 the scale is
        // 2.78, so row 0 takes source rows 0 and 1, row 1 takes 2 to 4. A block has at least one
        // row, which keeps `count` above zero.
        int y0 = static_cast<int>(y * scale), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * scale));
        y1 = std::min(y1, image.Height());
        for (int x = 0; x < width; ++x) {
            int x0 = static_cast<int>(x * scaleX), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * scaleX));
            x1 = std::min(x1, image.Width());
            glm::uvec4 sum{0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) sum += glm::uvec4(image.At(sx, sy));
            auto count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            // Adding half the count rounds to the nearest: a sum of 14 over 9 pixels gives 2, not
            // 1.
            small.Set(x, y, glm::u8vec4((sum + count / 2) / count));
        }
    }
    return small;
}

engine::Image ContactSheet::Compose() const {
    if (_shots.empty()) return engine::Image(Margin, Margin, Paper);
    // Rows as wide as `_rowWidth` allows; the sheet is as wide as its widest row.
    std::vector<std::pair<size_t, size_t>> rows;
    // The first shot is taken without a check, so one wider than the row still gets a place and
    // the loop moves on. With 640-pixel shots and a row of 2000, `used` goes 676, 1336, 1996, and
    // a fourth would need 2656.
    for (size_t first = 0; first < _shots.size();) {
        size_t last = first + 1;
        int used = Margin + _shots[first].Width() + 2 * Frame + Margin;
        while (last < _shots.size() && used + _shots[last].Width() + 2 * Frame + Margin <= _rowWidth)
            used += _shots[last++].Width() + 2 * Frame + Margin;
        rows.emplace_back(first, last);
        first = last;
    }
    int width = 0, height = Margin;
    std::vector<int> rowHeights;
    for (auto [first, last] : rows) {
        int rowWidth = Margin, rowHeight = 0;
        for (size_t i = first; i < last; ++i) {
            rowWidth += _shots[i].Width() + 2 * Frame + Margin;
            rowHeight = std::max(rowHeight, _shots[i].Height() + 2 * Frame);
        }
        width = std::max(width, rowWidth);
        rowHeights.push_back(rowHeight);
        height += rowHeight + Margin;
    }
    engine::Image sheet(width, height, Paper);
    // Rows from the top: the picture's rows run from the bottom up.
    int top = height - Margin;
    for (size_t r = 0; r < rows.size(); ++r) {
        int left = Margin;
        for (size_t i = rows[r].first; i < rows[r].second; ++i) {
            const engine::Image& shot = _shots[i];
            // Shots hang from the row's top, so a lower one leaves paper beneath it. A single row
            // of 360-pixel shots makes a sheet 396 high: top is 380 and bottom 16, the margin.
            int bottom = top - shot.Height() - 2 * Frame;
            // The frame is a full rectangle of ink that the shot then covers, all but its rim, so
            // it has to be drawn first.
            sheet.Fill({left, bottom, shot.Width() + 2 * Frame, shot.Height() + 2 * Frame}, FrameInk);
            for (int y = 0; y < shot.Height(); ++y)
                for (int x = 0; x < shot.Width(); ++x) sheet.Set(left + Frame + x, bottom + Frame + y, shot.At(x, y));
            left += shot.Width() + 2 * Frame + Margin;
        }
        top -= rowHeights[r] + Margin;
    }
    return sheet;
}

}  // namespace driver
