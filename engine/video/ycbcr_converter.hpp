#pragma once
// Converts between RGBA pictures (rows from the bottom, as textures are) and 4:2:0 Y'CbCr planes
// (rows from the top, as video frames are), with the BT.601 video-range matrix.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct PlaneView {
    uint8_t* data;
    int stride;
};

class YCbCrConverter final {
public:
    // `rgba` is width x height; the planes cover at least that (chroma at half size, rounded up).
    static void FromRgba(std::span<const uint8_t> rgba, int width, int height, PlaneView y, PlaneView cb, PlaneView cr);
    static void ToRgba(PlaneView y, PlaneView cb, PlaneView cr, int width, int height, std::span<uint8_t> rgba);
    // Rows [firstRow, firstRow + rows) of that RGBA picture, counted from the bottom, into `rgba`
    // (`rows` x width).
    static void RowsToRgba(PlaneView y, PlaneView cb, PlaneView cr, int width, int height, int firstRow, int rows,
                           std::span<uint8_t> rgba);
};

// A decoded 4:2:0 picture: luma at full size, each chroma plane at half size rounded up, every
// plane packed tightly, rows from the top.
struct YCbCrPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> y;
    std::vector<uint8_t> cb;
    std::vector<uint8_t> cr;

    bool Empty() const noexcept { return y.empty(); }
    int ChromaWidth() const noexcept { return (width + 1) / 2; }
    int ChromaHeight() const noexcept { return (height + 1) / 2; }
    // Makes the planes `width` x `height`; what they held is left as it was.
    void Resize(int width, int height);
    // Copies planes of that size in, from the top-left corner of each view.
    void CopyFrom(PlaneView y, PlaneView cb, PlaneView cr);
    // Width x height RGBA, rows from the bottom.
    void ToRgba(std::span<uint8_t> rgba) const;
    // Rows [firstRow, firstRow + rows) of that picture, counted from the bottom: `rows` x width RGBA.
    // Throws std::logic_error for rows outside the picture or a buffer of another size.
    void RowsToRgba(int firstRow, int rows, std::span<uint8_t> rgba) const;
};

}  // namespace engine
