/*
 * Saves and loads a page's paint layer and menu icon through a queued file writer. Reads ask the
 * writer first and the disk second, so a load right after a save or delete already sees its
 * result. Strokes are checked against the expected page size before any pixel is copied, and a
 * missing or damaged file ends as an empty optional. Saving also hands back a view of the very
 * buffer being written, so the pixels are not copied again.
 */
#include "games/elements/paint/page_files.hpp"

#include "engine/core/log.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_writer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace games::paint {
namespace {

constexpr std::array<char, 4> StrokesTag{'P', 'N', 'T', 'S'};
constexpr uint32_t StrokesVersion = 1;
// Four tag bytes and three 32-bit words: the version sits at offset 4, the width at 8, the height
// at 12, and pixels start at 16.
constexpr size_t HeaderBytes = 16;  // tag, version, width, height

// Lowest byte first whatever the machine's own order, so a width of 24 is stored as 18 00 00 00 in
// hex. WordAt must mirror this.
void PutWord(std::string& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The caller must make sure that four bytes exist at the offset. Going through uint8_t matters
// where char is signed: a byte of 200 would otherwise widen to a negative number and fill the
// upper bits.
uint32_t WordAt(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

// What the file holds once the writer is done with it: the contents on the way, else the disk's.
std::optional<std::string> ReadPageFile(engine::FileWriter& writer, const std::filesystem::path& path,
                                        size_t maxBytes) {
    if (auto latest = writer.LatestOf(path)) {
        // A removal still waiting counts as no file, even though the old one may still be on the
        // disk.
        if (latest->removed) return std::nullopt;
        return std::move(latest->bytes);
    }
    try {
        return engine::AtomicFile::Read(path, maxBytes);
    } catch (const std::exception& error) {
        engine::Log::Warning("The colouring page file {} cannot be read ({}); the page opens unedited",
                             path.filename().string(), error.what());
        return std::nullopt;
    }
}

}  // namespace

// No dot is allowed, which also keeps files apart: an id "a.icon" would put its strokes in
// "a.icon.png", the icon of page "a".
bool PageFiles::IsPlainName(std::string_view id) noexcept {
    return !id.empty() && id.size() <= MaxIdLength && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

PageFiles::PageFiles(std::filesystem::path folder, std::string_view id)
    : PageFiles(std::move(folder), id, engine::FileWriter::Shared()) {}

PageFiles::PageFiles(std::filesystem::path folder, std::string_view id, engine::FileWriter& writer)
    : _folder(std::move(folder)), _id(id), _writer(&writer) {
    if (!IsPlainName(id))
        throw std::invalid_argument(fmt::format("A colouring page id must be a plain name, not \"{}\"", id));
}

std::filesystem::path PageFiles::StrokesPath() const { return _folder / (_id + std::string(StrokesExtension)); }
std::filesystem::path PageFiles::IconPath() const { return _folder / (_id + std::string(IconExtension)); }

std::optional<engine::Image> PageFiles::LoadStrokes(glm::ivec2 size) const {
    // The cast comes first so that the product is computed in size_t rather than int.
    const size_t pixelBytes = static_cast<size_t>(size.x) * size.y * 4;
    // The limit is one byte above the due size, so that an overlong file can reach the length
    // check below. A 24x16 page gives 16 + 1536 + 1 = 1553.
    const auto bytes = ReadPageFile(*_writer, StrokesPath(), HeaderBytes + pixelBytes + 1);
    if (!bytes) return std::nullopt;
    const auto damaged = [&](std::string_view why) {
        engine::Log::Warning("The strokes of colouring page {} are damaged ({}); the page opens unedited", _id, why);
        return std::nullopt;
    };
    // The length is tested first because both the tag comparison and WordAt read the header
    // without bounds checks.
    if (bytes->size() < HeaderBytes || std::memcmp(bytes->data(), StrokesTag.data(), StrokesTag.size()) != 0)
        return damaged("no strokes header");
    if (WordAt(*bytes, 4) != StrokesVersion) return damaged(fmt::format("format {}", WordAt(*bytes, 4)));
    if (WordAt(*bytes, 8) != static_cast<uint32_t>(size.x) || WordAt(*bytes, 12) != static_cast<uint32_t>(size.y))
        return damaged(
            fmt::format("{}x{} where the page is {}x{}", WordAt(*bytes, 8), WordAt(*bytes, 12), size.x, size.y));
    // A matching header does not prove that the pixels are all there; the copy below relies on
    // this exact length.
    if (bytes->size() != HeaderBytes + pixelBytes)
        return damaged(fmt::format("{} bytes where {} are due", bytes->size(), HeaderBytes + pixelBytes));
    engine::Image paint(size.x, size.y);
    std::memcpy(paint.Bytes().data(), bytes->data() + HeaderBytes, pixelBytes);
    return paint;
}

// The span points into the shared file and does not own it, so keep a SavedPaint alive while
// reading.
std::span<const uint8_t> SavedPaint::Pixels() const noexcept {
    return {reinterpret_cast<const uint8_t*>(_file->data()) + HeaderBytes, _file->size() - HeaderBytes};
}

SavedPaint PageFiles::SaveStrokes(const engine::Image& paint) const {
    std::string bytes(StrokesTag.begin(), StrokesTag.end());
    bytes.reserve(HeaderBytes + paint.Bytes().size());
    PutWord(bytes, StrokesVersion);
    PutWord(bytes, static_cast<uint32_t>(paint.Width()));
    PutWord(bytes, static_cast<uint32_t>(paint.Height()));
    bytes.append(reinterpret_cast<const char*>(paint.Bytes().data()), paint.Bytes().size());
    // The folder is made on the calling thread, before the write is queued, and a failure here
    // throws to the caller.
    std::filesystem::create_directories(_folder);
    // The writer and the returned SavedPaint share this one buffer; being const, neither can
    // change it under the other.
    auto file = std::make_shared<const std::string>(std::move(bytes));
    _writer->Write(StrokesPath(), file);
    return SavedPaint(std::move(file), paint.Size());
}

// Comparing single bytes is enough, since opaque white is 255 in all four channels. A page saved
// blank therefore answers false, just like a missing or damaged one. Each call loads the whole
// layer.
bool PageFiles::HasEdits(glm::ivec2 size) const {
    const auto paint = LoadStrokes(size);
    if (!paint) return false;
    const auto bytes = paint->Bytes();
    return std::any_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte != 255; });
}

std::optional<engine::Image> PageFiles::LoadIcon() const {
    // An icon's size is not known beforehand, so the general read limit applies and the decoder
    // judges the contents.
    const auto bytes = ReadPageFile(*_writer, IconPath(), engine::AtomicFile::MaxReadBytes);
    if (!bytes) return std::nullopt;
    try {
        return engine::Image::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                                     IconPath().filename().string());
    } catch (const std::exception& error) {
        engine::Log::Warning("The icon of colouring page {} is damaged ({}); the page shows its own", _id,
                             error.what());
        return std::nullopt;
    }
}

void PageFiles::SaveIcon(const engine::Image& icon) const { SaveEncodedIcon(EncodeIcon(icon)); }

// Uses no member state, so it needs no PageFiles object on the thread that encodes.
std::string PageFiles::EncodeIcon(const engine::Image& icon) {
    const auto png = icon.EncodePng();
    return std::string(reinterpret_cast<const char*>(png.data()), png.size());
}

void PageFiles::SaveEncodedIcon(std::string png) const {
    std::filesystem::create_directories(_folder);
    _writer->Write(IconPath(), std::move(png));
}

// Goes through the same writer as the saves, so an earlier queued save cannot bring a file back
// afterwards. The folder itself stays.
void PageFiles::Delete() const {
    _writer->Remove(StrokesPath());
    _writer->Remove(IconPath());
}

}  // namespace games::paint
