/*
 * Passes a picture's rows between two threads through a queue under one mutex, and reads such rows
 * from a render texture. The reader asks HasRoomFor before Put, which neither waits nor checks the
 * hold. The writer calls Take until it answers nothing, then asks Failed, since a broken-off
 * picture ends the same way as a whole one.
 */
#include "engine/render/picture_strips.hpp"

#include <GLES3/gl3.h>

#include <stdexcept>

namespace engine {

PictureStrips::PictureStrips(glm::ivec2 size, int rowsHeld) : _size(size), _rowsHeld(rowsHeld) {
    if (size.x <= 0 || size.y <= 0) throw std::invalid_argument("a picture handed in strips needs pixels");
    if (rowsHeld < 1) throw std::invalid_argument("a picture handed in strips needs room for a row");
}

bool PictureStrips::HasRoomFor(int rows) const {
    std::scoped_lock lock(_mutex);
    // A strip larger than the hold goes alone.
    return !_abandoned && (_rowsWaiting == 0 || _rowsWaiting + rows <= _rowsHeld);
}

int PictureStrips::RowsLeft() const {
    std::scoped_lock lock(_mutex);
    return _size.y - _rowsPut;
}

void PictureStrips::Put(Image strip) {
    {
        std::scoped_lock lock(_mutex);
        if (strip.Width() != _size.x || strip.Height() <= 0 || strip.Height() > _size.y - _rowsPut)
            throw std::invalid_argument("a strip of a picture must be as wide as it and within its rows left");
        if (_failed) throw std::logic_error("a strip was put after the picture's rows had stopped");
        // Counted even when the strip is dropped below, so RowsLeft still falls to 0 for a reader
        // that goes on after the writer gave up.
        _rowsPut += strip.Height();
        if (_abandoned) return;
        _rowsWaiting += strip.Height();
        _waiting.push_back(std::move(strip));
    }
    _put.notify_all();
}

void PictureStrips::Fail() {
    {
        std::scoped_lock lock(_mutex);
        // Once the last row is put the picture is whole, so a late failure changes nothing.
        if (_rowsPut < _size.y) _failed = true;
    }
    _put.notify_all();
}

std::optional<Image> PictureStrips::TakeLocked() {
    if (_abandoned || _waiting.empty()) return std::nullopt;
    Image strip = std::move(_waiting.front());
    _waiting.pop_front();
    _rowsWaiting -= strip.Height();
    return strip;
}

std::optional<Image> PictureStrips::Take() {
    std::unique_lock lock(_mutex);
    // Strips put before a failure are still handed out; the wait ends on an empty queue only when
    // no more can come.
    _put.wait(lock, [this] { return _abandoned || !_waiting.empty() || _failed || _rowsPut == _size.y; });
    return TakeLocked();
}

std::optional<Image> PictureStrips::TryTake() {
    std::scoped_lock lock(_mutex);
    return TakeLocked();
}

void PictureStrips::Abandon() {
    {
        std::scoped_lock lock(_mutex);
        _abandoned = true;
        _waiting.clear();
        _rowsWaiting = 0;
    }
    _put.notify_all();
}

bool PictureStrips::Abandoned() const {
    std::scoped_lock lock(_mutex);
    return _abandoned;
}

bool PictureStrips::Failed() const {
    std::scoped_lock lock(_mutex);
    return _failed;
}

Image ReadRows(const RenderTexture& texture, int firstRow, int rows) {
    if (texture.StorageFreed()) throw std::logic_error("a texture whose storage was freed has no pixels to read");
    if (firstRow < 0 || rows <= 0 || firstRow + rows > texture.Height())
        throw std::out_of_range("rows outside the texture were asked for");
    // GL and Image both count rows from the bottom, so nothing is flipped: 100 rows read from the
    // top in strips of 40 start at rows 60, 20 and then 0, the last with 20 rows.
    Image strip(texture.Width(), rows);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, texture.NativeFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, firstRow, texture.Width(), rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.Bytes().data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return strip;
}

}  // namespace engine
