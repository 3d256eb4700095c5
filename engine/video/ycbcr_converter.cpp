/*
 * Converts between RGBA, whose rows run from the bottom, and Y, Cb and Cr planes, whose rows run
 * from the top and whose chroma has one sample for each 2x2 block. YCbCrPicture owns a copy of the
 * planes and checks buffer sizes and row ranges; YCbCrConverter does the arithmetic and relies on
 * its caller for them. Conversion to RGBA ends in the converter's RowsToRgba, so a picture painted
 * in parts gets the same bytes as one painted whole.
 */
#include "engine/video/ycbcr_converter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

uint8_t Clamp(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Each channel is (298 (Y - 16) + k (C - 128) + 128) >> 8 clamped to a byte. The products are
// looked up rather than multiplied, and the clamp is a look-up of the shifted sum as well: a
// picture converts several times faster than with the arithmetic, to the same bytes.
struct ConversionTables {
    // Places the reachable sums at entries 107 to 918 of the 1024. Blue sets both ends: Y 0 with
    // Cb 0 gives (-4640 - 66048) >> 8 = -277.
    static constexpr int ClampOffset = 384;  // the shifted sums reach from -277 to 534

    std::array<int, 256> luma{};
    std::array<int, 256> redFromCr{};
    std::array<int, 256> greenFromCb{};
    std::array<int, 256> greenFromCr{};
    std::array<int, 256> blueFromCb{};
    std::array<uint8_t, 1024> clamped{};

    ConversionTables() {
        for (int i = 0; i < 256; ++i) {
            // The rounding 128 sits in luma alone, as each channel adds one luma entry. With
            // neutral chroma, Y 235 gives 65390 >> 8 = 255 and Y 16 gives 128 >> 8 = 0.
            luma[i] = 298 * (i - 16) + 128;
            redFromCr[i] = 409 * (i - 128);
            greenFromCb[i] = -100 * (i - 128);
            greenFromCr[i] = -208 * (i - 128);
            blueFromCb[i] = 516 * (i - 128);
        }
        for (int i = 0; i < static_cast<int>(clamped.size()); ++i) clamped[i] = Clamp(i - ClampOffset);
    }
};

const ConversionTables& Tables() {
    // Built at the first call; the language makes this initialization thread-safe, so conversions
    // on several threads can share it.
    static const ConversionTables tables;
    return tables;
}

}  // namespace

void YCbCrConverter::FromRgba(std::span<const uint8_t> rgba, int width, int height, PlaneView y, PlaneView cb,
                              PlaneView cr) {
    auto pixel = [&](int x, int row) {  // row from the top
        // With height 4, row 0 from the top is row 3 of `rgba`.
        return rgba.data() + (static_cast<size_t>(height - 1 - row) * width + x) * 4;
    };
    for (int row = 0; row < height; ++row) {
        uint8_t* out = y.data + static_cast<size_t>(row) * y.stride;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixel(x, row);
            // White gives (56100 + 128) / 256 + 16 = 235 and black gives 16, the ends of the luma
            // range.
            out[x] = Clamp((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) / 256 + 16);
        }
    }
    // Each chroma sample is the mean of its 2x2 block (edge pixels repeated).
    for (int row = 0; row < (height + 1) / 2; ++row) {
        for (int x = 0; x < (width + 1) / 2; ++x) {
            // Sums are kept instead of means, so the divisor is 4 x 256 = 1024 and rounding
            // happens once. A pure blue block has b = 1020, and its Cb is (114240 + 512) / 1024 +
            // 128 = 240.
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // With width 5 the third block covers columns 4 and 5, and 5 falls back to 4.
                    const uint8_t* p = pixel(std::min(2 * x + dx, width - 1), std::min(2 * row + dy, height - 1));
                    r += p[0], g += p[1], b += p[2];
                }
            cb.data[static_cast<size_t>(row) * cb.stride + x] = Clamp((-38 * r - 74 * g + 112 * b + 512) / 1024 + 128);
            cr.data[static_cast<size_t>(row) * cr.stride + x] = Clamp((112 * r - 94 * g - 18 * b + 512) / 1024 + 128);
        }
    }
}

void YCbCrConverter::ToRgba(PlaneView y, PlaneView cb, PlaneView cr, int width, int height, std::span<uint8_t> rgba) {
    RowsToRgba(y, cb, cr, width, height, 0, height, rgba);
}

void YCbCrConverter::RowsToRgba(PlaneView y, PlaneView cb, PlaneView cr, int width, int height, int firstRow, int rows,
                                std::span<uint8_t> rgba) {
    const ConversionTables& t = Tables();
    // Points at the entry for sum 0, so negative sums index backwards but stay inside the table.
    const uint8_t* clamp = t.clamped.data() + ConversionTables::ClampOffset;
    auto pixel = [clamp](int luma, int red, int green, int blue) {
        // The bytes are laid out in memory order and copied as one word, so the result does not
        // depend on the machine's byte order.
        std::array<uint8_t, 4> p{clamp[(luma + red) >> 8], clamp[(luma + green) >> 8], clamp[(luma + blue) >> 8], 255};
        uint32_t packed;
        std::memcpy(&packed, p.data(), sizeof packed);
        return packed;
    };
    for (int index = 0; index < rows; ++index) {
        // The planes' rows run from the top.
        const int row = height - 1 - (firstRow + index);
        // With height 4 and firstRow 0, index 0 reads luma row 3 and chroma row 1.
        const uint8_t* luma = y.data + static_cast<size_t>(row) * y.stride;
        const uint8_t* blue = cb.data + static_cast<size_t>(row / 2) * cb.stride;
        const uint8_t* red = cr.data + static_cast<size_t>(row / 2) * cr.stride;
        uint8_t* out = rgba.data() + static_cast<size_t>(index) * width * 4;
        // Two pixels share each chroma sample.
        for (int x = 0; x < width; x += 2) {
            int u = blue[x / 2], v = red[x / 2];
            int r = t.redFromCr[v], g = t.greenFromCb[u] + t.greenFromCr[v], b = t.blueFromCb[u];
            uint32_t first = pixel(t.luma[luma[x]], r, g, b);
            std::memcpy(out + static_cast<size_t>(x) * 4, &first, 4);
            // With an odd width the last chroma sample serves one pixel; a second would land
            // outside the row.
            if (x + 1 < width) {
                uint32_t second = pixel(t.luma[luma[x + 1]], r, g, b);
                std::memcpy(out + static_cast<size_t>(x + 1) * 4, &second, 4);
            }
        }
    }
}

void YCbCrPicture::Resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    y.resize(static_cast<size_t>(width) * height);
    cb.resize(static_cast<size_t>(ChromaWidth()) * ChromaHeight());
    cr.resize(cb.size());
}

// Expects Resize to have set the size, since the planes are not grown here. Rows are copied singly
// because the source may pad them while these planes are packed; the signed product also allows a
// negative stride.
void YCbCrPicture::CopyFrom(PlaneView fromY, PlaneView fromCb, PlaneView fromCr) {
    auto copy = [](PlaneView from, std::vector<uint8_t>& to, int rowBytes, int rows) {
        for (int row = 0; row < rows; ++row)
            std::memcpy(to.data() + static_cast<size_t>(row) * rowBytes,
                        from.data + static_cast<ptrdiff_t>(row) * from.stride, static_cast<size_t>(rowBytes));
    };
    copy(fromY, y, width, height);
    copy(fromCb, cb, ChromaWidth(), ChromaHeight());
    copy(fromCr, cr, ChromaWidth(), ChromaHeight());
}

void YCbCrPicture::ToRgba(std::span<uint8_t> rgba) const {
    if (rgba.size() != static_cast<size_t>(width) * height * 4)
        throw std::logic_error("YCbCrPicture::ToRgba into a buffer of the wrong size");
    RowsToRgba(0, height, rgba);
}

void YCbCrPicture::RowsToRgba(int firstRow, int rows, std::span<uint8_t> rgba) const {
    if (firstRow < 0 || rows < 0 || firstRow + rows > height)
        throw std::logic_error(fmt::format("rows {} to {} of a picture {} high", firstRow, firstRow + rows, height));
    if (rgba.size() != static_cast<size_t>(width) * rows * 4)
        throw std::logic_error("YCbCrPicture::RowsToRgba into a buffer of the wrong size");
    auto view = [](const std::vector<uint8_t>& plane, int stride) {
        // PlaneView holds a mutable pointer, hence the cast; the converter only reads through it
        // here.
        return PlaneView{const_cast<uint8_t*>(plane.data()), stride};
    };
    YCbCrConverter::RowsToRgba(view(y, width), view(cb, ChromaWidth()), view(cr, ChromaWidth()), width, height,
                               firstRow, rows, rgba);
}

}  // namespace engine
