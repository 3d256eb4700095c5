#pragma once
// A picture handed from the thread that reads it (the main thread, reading it back from the GPU) to
// one that writes it, a strip of rows at a time from the top, with at most a few rows between the
// two: a large picture read back to be written is never held whole on the CPU, nor beside the
// texture it is read from.

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

#include <glm/vec2.hpp>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>

namespace engine {

class PictureStrips final {
public:
    // Refuses (std::invalid_argument) a picture without pixels or a hold below one row.
    PictureStrips(glm::ivec2 size, int rowsHeld);
    PictureStrips(const PictureStrips&) = delete;
    PictureStrips& operator=(const PictureStrips&) = delete;

    glm::ivec2 Size() const noexcept { return _size; }
    int RowsHeld() const noexcept { return _rowsHeld; }

    // The reading side. Whether a strip of `rows` may be put now: fewer rows than the hold wait,
    // and the writer still takes them.
    bool HasRoomFor(int rows) const;
    // The rows not yet put, from the top: the next strip ends there.
    int RowsLeft() const;
    // The next strip down, as wide as the picture (std::invalid_argument otherwise, or when it
    // holds more rows than are left). Put when the writer has given up, it is dropped.
    void Put(Image strip);
    // No more rows will come: the writer's Take answers nothing once it has taken those put.
    void Fail();

    // The writing side. The next strip, waiting for it; nothing once every row was taken, or the
    // reader failed.
    std::optional<Image> Take();
    // The same without waiting: nothing when no strip waits now.
    std::optional<Image> TryTake();
    // The writer takes no more: what waits is dropped, and what is put after; a Take waiting
    // answers nothing.
    void Abandon();
    bool Abandoned() const;
    // Whether the reader failed before every row was put.
    bool Failed() const;

private:
    std::optional<Image> TakeLocked();

    const glm::ivec2 _size;
    const int _rowsHeld;
    mutable std::mutex _mutex;
    std::condition_variable _put;
    std::deque<Image> _waiting;
    int _rowsWaiting = 0;
    int _rowsPut = 0;
    bool _failed = false;
    bool _abandoned = false;
};

// Rows `firstRow` to `firstRow + rows` of a render texture's drawn pixels (premultiplied, bottom
// row first). Throws std::logic_error for a texture whose storage was freed, std::out_of_range
// for rows outside it.
Image ReadRows(const RenderTexture& texture, int firstRow, int rows);

// Writes the picture of `strips` to `path` as it comes, a PNG with straight alpha as Image's
// SavePng writes. Throws ImageError naming the file when it cannot be written or the rows stop
// before the picture is whole; either way what was written is removed, and the strips abandoned.
void SavePng(PictureStrips& strips, const std::filesystem::path& path);

}  // namespace engine
