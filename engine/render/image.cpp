#include "engine/render/image.hpp"

#include "engine/core/free_memory.hpp"
#include "engine/render/picture_strips.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>

namespace engine {

PixelRect PixelRect::Union(const PixelRect& other) const noexcept {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    int left = std::min(x, other.x), bottom = std::min(y, other.y);
    int right = std::max(x + width, other.x + other.width), top = std::max(y + height, other.y + other.height);
    return {left, bottom, right - left, top - bottom};
}

PixelRect PixelRect::Intersect(const PixelRect& other) const noexcept {
    int left = std::max(x, other.x), bottom = std::max(y, other.y);
    int right = std::min(x + width, other.x + other.width), top = std::min(y + height, other.y + other.height);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

Image::Image(int width, int height, glm::u8vec4 fill) : _width(width), _height(height) {
    if (width < 0 || height < 0) throw std::invalid_argument(fmt::format("image size {}x{}", width, height));
    _bytes.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < _bytes.size(); i += 4) std::memcpy(&_bytes[i], &fill, 4);
}

size_t Image::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw std::out_of_range(fmt::format("pixel ({}, {}) outside a {}x{} image", x, y, _width, _height));
    return (size_t(y) * size_t(_width) + size_t(x)) * 4;
}

glm::u8vec4 Image::At(int x, int y) const {
    size_t at = Offset(x, y);
    return {_bytes[at], _bytes[at + 1], _bytes[at + 2], _bytes[at + 3]};
}

void Image::Set(int x, int y, glm::u8vec4 premultiplied) { std::memcpy(&_bytes[Offset(x, y)], &premultiplied, 4); }

void Image::Fill(const PixelRect& rect, glm::u8vec4 premultiplied) {
    PixelRect area = rect.Intersect(Bounds());
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) std::memcpy(&_bytes[Offset(x, y)], &premultiplied, 4);
}

Image Image::FromAlpha(int width, int height, std::span<const uint8_t> alpha) {
    if (width < 0 || height < 0 || alpha.size() != size_t(width) * size_t(height))
        throw std::invalid_argument(fmt::format("{} values for a {}x{} image", alpha.size(), width, height));
    Image image(width, height);
    for (size_t i = 0; i < alpha.size(); ++i) std::memset(&image._bytes[i * 4], alpha[i], 4);
    return image;
}

Image Image::Halved() const {
    Image half(std::max(1, _width / 2), std::max(1, _height / 2));
    const uint8_t* from = _bytes.data();
    uint8_t* to = half._bytes.data();
    size_t stride = size_t(_width) * 4;
    for (int y = 0; y < half._height; ++y) {
        const uint8_t* low = from + size_t(std::min(2 * y, _height - 1)) * stride;
        const uint8_t* high = from + size_t(std::min(2 * y + 1, _height - 1)) * stride;
        for (int x = 0; x < half._width; ++x) {
            size_t left = size_t(std::min(2 * x, _width - 1)) * 4;
            size_t right = size_t(std::min(2 * x + 1, _width - 1)) * 4;
            for (size_t c = 0; c < 4; ++c)
                *to++ = uint8_t((unsigned(low[left + c]) + low[right + c] + high[left + c] + high[right + c] + 2) / 4);
        }
    }
    return half;
}

glm::u8vec4 Image::Premultiply(glm::vec4 straight) noexcept {
    glm::vec4 c = glm::clamp(straight, glm::vec4(0), glm::vec4(1));
    auto byte = [](float v) { return uint8_t(std::lround(v * 255.0f)); };
    return {byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a)};
}

namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
}  // namespace

namespace {
// Premultiplies one row of straight RGBA or RGB bytes into `to`.
void PremultiplyRow(const uint8_t* from, int width, int bytesPerPixel, uint8_t* to) {
    for (int x = 0; x < width; ++x, from += bytesPerPixel, to += 4) {
        unsigned alpha = bytesPerPixel == 4 ? from[3] : 255u;
        for (int c = 0; c < 3; ++c) to[c] = uint8_t((from[c] * alpha + 127) / 255);
        to[3] = uint8_t(alpha);
    }
}

constexpr int64_t UntouchedPixelsAtMost = int64_t(1) << 22;

// The sides a PNG's header gives (each up to 2^32 - 1), or none for bytes that are no PNG.
std::optional<std::pair<int64_t, int64_t>> PngSides(std::span<const uint8_t> header) {
    static constexpr uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (header.size() < 24 || !std::equal(std::begin(Signature), std::end(Signature), header.begin())) return {};
    auto word = [&](size_t at) {
        return int64_t(header[at]) << 24 | int64_t(header[at + 1]) << 16 | int64_t(header[at + 2]) << 8 |
               header[at + 3];
    };
    return std::pair{word(16), word(20)};
}

// The sides a JPEG's frame header gives, or none for bytes that are no JPEG or hold no frame.
std::optional<std::pair<int64_t, int64_t>> JpegSides(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return {};
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xff) return {};
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // a fill byte
            ++at;
            continue;
        }
        const bool isFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (isFrame) {
            if (at + 9 > bytes.size()) return {};
            return std::pair{int64_t(bytes[at + 7]) << 8 | bytes[at + 8], int64_t(bytes[at + 5]) << 8 | bytes[at + 6]};
        }
        const size_t length = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2) return {};
        at += 2 + length;
    }
    return {};
}

// The size a PNG's header gives, or none for bytes that are no PNG (or too large to make ahead).
std::optional<glm::ivec2> PngSize(std::span<const uint8_t> header) {
    const auto sides = PngSides(header);
    if (!sides) return {};
    const auto [width, height] = *sides;
    // A damaged header makes no picture larger than the decoder would take; each side is checked
    // alone first, as two sides near 2^32 would overflow their product.
    if (width <= 0 || height <= 0 || width > UntouchedPixelsAtMost || height > UntouchedPixelsAtMost ||
        width * height > UntouchedPixelsAtMost)
        return {};
    return glm::ivec2(width, height);
}

// Pictures that arrive as bytes (downloads, saved icons, pictures in settings) are PNG or JPEG; a
// header that claims more than this is refused before the decoder allocates for it.
constexpr int64_t DecodedSideAtMost = 16384;
constexpr int64_t DecodedPixelsAtMost = int64_t(1) << 26;

enum class Encoding { Png, Jpeg };

// Which of the two encodings the bytes are in, once their header is checked for a size the
// decoder may take.
Encoding CheckEncodedSize(std::span<const uint8_t> encoded, std::string_view name) {
    auto sides = PngSides(encoded);
    const Encoding encoding = sides ? Encoding::Png : Encoding::Jpeg;
    if (!sides) sides = JpegSides(encoded);
    if (!sides) throw ImageError(fmt::format("cannot read picture {}: its bytes are neither PNG nor JPEG", name));
    const auto [width, height] = *sides;
    if (width <= 0 || height <= 0 || width > DecodedSideAtMost || height > DecodedSideAtMost ||
        width * height > DecodedPixelsAtMost)
        throw ImageError(fmt::format("cannot read picture {}: its header claims {}x{} pixels", name, width, height));
    return encoding;
}

// A picture of `size` whose memory is not resident until its rows are written: made before its
// file is decoded, so that filling it does not lie beside the decoded copy.
Image UntouchedImage(glm::ivec2 size) {
    Image image(size.x, size.y);
    GiveBackPagesWithin(image.Bytes().data(), image.Bytes().size());
    return image;
}

constexpr int RowsGivenBackTogether = 64;

// Converts a decoded surface to premultiplied pixels, rows from the bottom, into `image` when it is
// of the surface's size; `name` is for messages. The decoder's own RGBA and RGB layouts are read where
// they lie, and their rows go back to the system as they are copied: with an image made before the
// decoding, a large picture is held about once while it is read, not twice. Any other layout (a
// palette, a transparent colour) is converted to RGBA first, and the decoded surface let go before
// the picture is made.
Image FromSurface(Surface loaded, const std::string& name, Image image = {}) {
    if (!loaded) throw ImageError(fmt::format("cannot read picture {}: {}", name, IMG_GetError()));
    Surface source = std::move(loaded);
    uint32_t format = source->format->format;
    if ((format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGB24) || SDL_HasColorKey(source.get()) ||
        SDL_MUSTLOCK(source.get())) {
        source.reset(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!source) throw ImageError(fmt::format("cannot convert picture {}: {}", name, SDL_GetError()));
        format = SDL_PIXELFORMAT_RGBA32;
    }
    int bytesPerPixel = format == SDL_PIXELFORMAT_RGBA32 ? 4 : 3;
    if (image.Size() != glm::ivec2(source->w, source->h)) image = Image(source->w, source->h);
    auto bytes = image.Bytes();
    const auto* pixels = static_cast<const uint8_t*>(source->pixels);
    const size_t pitch = size_t(source->pitch);
    for (int row = 0; row < source->h; ++row) {
        // Files store the top row first.
        PremultiplyRow(pixels + size_t(row) * pitch, source->w, bytesPerPixel,
                       bytes.data() + size_t(source->h - 1 - row) * size_t(source->w) * 4);
        if ((row + 1) % RowsGivenBackTogether == 0) GiveBackPagesWithin(pixels, size_t(row + 1) * pitch);
    }
    return image;
}
}  // namespace

namespace {
// The decoder sets itself up on first use; done once here, decoding is safe on several threads.
void PrepareDecoding() {
    static std::once_flag prepared;
    std::call_once(prepared, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}
}  // namespace

Image Image::Load(const std::filesystem::path& path) {
    PrepareDecoding();
    std::optional<glm::ivec2> size;
    if (std::ifstream file(path, std::ios::binary); file) {
        std::array<uint8_t, 24> header{};
        if (file.read(reinterpret_cast<char*>(header.data()), header.size())) size = PngSize(header);
    }
    Image image = size ? UntouchedImage(*size) : Image();
    return FromSurface(Surface(IMG_Load(path.c_str())), path.string(), std::move(image));
}

void Image::EndDecodingThread() noexcept { SDL_TLSCleanup(); }

Image Image::Decode(std::span<const uint8_t> encoded, std::string_view name) {
    if (encoded.empty()) throw ImageError(fmt::format("cannot read picture {}: no bytes", name));
    const Encoding encoding = CheckEncodedSize(encoded, name);
    PrepareDecoding();
    std::optional<glm::ivec2> size = PngSize(encoded);
    Image image = size ? UntouchedImage(*size) : Image();
    // Read by the decoder of the encoding its header names, and no other: bytes from outside that
    // begin as one and go on as another kind of picture the library knows (a drawing's text, say)
    // are refused, not handed to a reader nobody meant to run on them.
    SDL_RWops* bytes = SDL_RWFromConstMem(encoded.data(), int(encoded.size()));
    Surface decoded(encoding == Encoding::Png ? IMG_LoadPNG_RW(bytes) : IMG_LoadJPG_RW(bytes));
    SDL_RWclose(bytes);
    return FromSurface(std::move(decoded), std::string(name), std::move(image));
}

namespace {

// PNG is written a row at a time, top row first, each row taken out of premultiplied alpha into
// one row's buffer: a picture is never held twice to be written.
void StraightRow(const uint8_t* from, int width, uint8_t* to) noexcept {
    for (int x = 0; x < width; ++x, from += 4, to += 4) {
        const unsigned alpha = from[3];
        for (int c = 0; c < 3; ++c)
            to[c] = alpha == 0 ? 0 : uint8_t(std::min(255u, (from[c] * 255u + alpha / 2) / alpha));
        to[3] = uint8_t(alpha);
    }
}

struct PngWriting {
    glm::ivec2 size{0};
    // The next row down, premultiplied, from the top; null when the rows stopped coming.
    const uint8_t* (*nextRow)(void* rows) = nullptr;
    void* rows = nullptr;
    png_rw_ptr write = nullptr;
    void* output = nullptr;
    uint8_t* row = nullptr;
    char error[256] = {};
};

void PngFailed(png_structp png, png_const_charp message) {
    auto* writing = static_cast<PngWriting*>(png_get_error_ptr(png));
    std::snprintf(writing->error, sizeof writing->error, "%s", message);
    png_longjmp(png, 1);
}

void PngWarned(png_structp, png_const_charp) {}

// Only plain data lives in this frame, so that a failure may jump out of libpng to it.
bool WritePngRows(PngWriting& writing) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writing, PngFailed, PngWarned);
    if (!png) {
        std::snprintf(writing.error, sizeof writing.error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (!writing.error[0]) std::snprintf(writing.error, sizeof writing.error, "out of memory");
        return false;
    }
    png_set_write_fn(png, writing.output, writing.write, nullptr);
    png_set_IHDR(png, info, png_uint_32(writing.size.x), png_uint_32(writing.size.y), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < writing.size.y; ++row) {
        const uint8_t* from = writing.nextRow(writing.rows);
        if (from == nullptr) {
            std::snprintf(writing.error, sizeof writing.error, "its rows stopped before the picture was whole");
            png_destroy_write_struct(&png, &info);
            return false;
        }
        StraightRow(from, writing.size.x, writing.row);
        png_write_row(png, writing.row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

void WritePng(glm::ivec2 size, const uint8_t* (*nextRow)(void*), void* rows, png_rw_ptr write, void* output,
              const std::string& what) {
    if (size.x <= 0 || size.y <= 0) throw ImageError(fmt::format("cannot {}: it has no pixels", what));
    std::vector<uint8_t> row(size_t(size.x) * 4);
    PngWriting writing{
        .size = size, .nextRow = nextRow, .rows = rows, .write = write, .output = output, .row = row.data()};
    if (!WritePngRows(writing)) throw ImageError(fmt::format("cannot {}: {}", what, writing.error));
}

// A whole picture's rows, from the top.
struct ImageRows {
    const Image& image;
    int next;
    static const uint8_t* Next(void* rows) {
        auto& self = *static_cast<ImageRows*>(rows);
        return self.image.Bytes().data() + size_t(--self.next) * size_t(self.image.Width()) * 4;
    }
};

void WritePng(const Image& image, png_rw_ptr write, void* output, const std::string& what) {
    ImageRows rows{image, image.Height()};
    WritePng(image.Size(), &ImageRows::Next, &rows, write, output, what);
}

// The rows of strips as they come, from the top: each strip is let go once its rows are written.
struct StripRows {
    PictureStrips& strips;
    std::optional<Image> strip;
    int next = 0;
    static const uint8_t* Next(void* rows) {
        auto& self = *static_cast<StripRows*>(rows);
        if (!self.strip || self.next == 0) {
            self.strip.reset();
            self.strip = self.strips.Take();
            if (!self.strip) return nullptr;
            self.next = self.strip->Height();
        }
        return self.strip->Bytes().data() + size_t(--self.next) * size_t(self.strip->Width()) * 4;
    }
};

void WriteToFile(png_structp png, png_bytep data, png_size_t size) {
    auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, size, file) != size) png_error(png, std::strerror(errno));
}

void AppendToBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + size);
}

}  // namespace

void Image::SavePng(const std::filesystem::path& path) const {
    const std::string what = fmt::format("write picture {}", path.string());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) throw ImageError(fmt::format("cannot {}: {}", what, std::strerror(errno)));
    WritePng(*this, WriteToFile, file.get(), what);
    if (std::fclose(file.release()) != 0) throw ImageError(fmt::format("cannot {}: {}", what, std::strerror(errno)));
}

// Declared with the strips, written here with the rest of the PNG writing.
void SavePng(PictureStrips& strips, const std::filesystem::path& path) {
    const std::string what = fmt::format("write picture {}", path.string());
    try {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
        if (!file) throw ImageError(fmt::format("cannot {}: {}", what, std::strerror(errno)));
        StripRows rows{strips};
        WritePng(strips.Size(), &StripRows::Next, &rows, WriteToFile, file.get(), what);
        if (std::fclose(file.release()) != 0)
            throw ImageError(fmt::format("cannot {}: {}", what, std::strerror(errno)));
    } catch (...) {
        strips.Abandon();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw;
    }
}

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> bytes;
    WritePng(*this, AppendToBytes, &bytes, "encode a picture");
    return bytes;
}

}  // namespace engine
