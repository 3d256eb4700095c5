#pragma once
// Where a colouring page keeps the child's painting: its strokes (the paint layer) and its icon
// for the page menu, two files in a folder named by the page's id.
//
// The strokes file is the paint layer's raw pixels behind a short header (a tag, the format's
// version, width and height): "ID.png" for what older pages wrote there. The icon is a PNG,
// "ID.icon.png". Both are handed to a file writer, which replaces them atomically on a thread of
// its own, so that a save costs the frame no disk time and a kill mid-save leaves the old file or
// the new one; a read answers with what is on the way to the file before what the disk holds. A strokes file that does
// not hold exactly a page of the expected size, or an icon that does not decode, counts as no painting at all: the page
// opens unedited, and the log says why.
//
// A page id becomes a file name, so it must be a plain name: letters, digits, '_' and '-', at most
// MaxIdLength of them.

#include "engine/render/image.hpp"
#include "engine/storage/file_writer.hpp"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace games::paint {

// A paint layer as a strokes file holds it, shared with the file writer while it is on its way to
// the disk: what is made from the saved paint meanwhile (the page's icon, on another thread) reads
// these pixels and needs no copy of its own. Never changed once made.
class SavedPaint final {
public:
    glm::ivec2 Size() const noexcept { return _size; }
    // Four bytes a pixel, in the order engine::Image holds them.
    std::span<const uint8_t> Pixels() const noexcept;

private:
    friend class PageFiles;
    SavedPaint(std::shared_ptr<const std::string> file, glm::ivec2 size) : _file(std::move(file)), _size(size) {}

    std::shared_ptr<const std::string> _file;
    glm::ivec2 _size;
};

class PageFiles final {
public:
    static constexpr size_t MaxIdLength = 64;
    static constexpr std::string_view StrokesExtension = ".png";
    static constexpr std::string_view IconExtension = ".icon.png";

    static bool IsPlainName(std::string_view id) noexcept;

    // Throws std::invalid_argument naming an id that is not a plain name.
    PageFiles(std::filesystem::path folder, std::string_view id);
    // The same, with files written by `writer` (the app's own writer above), which must outlive it.
    PageFiles(std::filesystem::path folder, std::string_view id, engine::FileWriter& writer);

    const std::string& Id() const noexcept { return _id; }
    std::filesystem::path StrokesPath() const;
    std::filesystem::path IconPath() const;

    // The saved paint layer, or none: when there is no file, or (logged) when it is damaged, of
    // another size or cannot be read.
    std::optional<engine::Image> LoadStrokes(glm::ivec2 size) const;
    // Queued for the writer; a failed write leaves the old file and is reported by the writer. The
    // paint as it is on its way, for what is made from it.
    SavedPaint SaveStrokes(const engine::Image& paint) const;
    // Whether saved strokes of `size` hold any pixel other than opaque white.
    bool HasEdits(glm::ivec2 size) const;

    // The saved icon, or none when missing or (logged) damaged.
    std::optional<engine::Image> LoadIcon() const;
    void SaveIcon(const engine::Image& icon) const;
    // The icon's file as SaveIcon writes it, for an icon encoded on another thread, and its writing.
    static std::string EncodeIcon(const engine::Image& icon);
    void SaveEncodedIcon(std::string png) const;

    // Deletes both files where they are, by the writer, after what it was asked before.
    void Delete() const;

private:
    std::filesystem::path _folder;
    std::string _id;
    engine::FileWriter* _writer;
};

}  // namespace games::paint
