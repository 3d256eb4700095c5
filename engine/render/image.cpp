#include "engine/render/image.hpp"

#include "engine/core/free_memory.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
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

void CheckEncodedSize(std::span<const uint8_t> encoded, std::string_view name) {
    auto sides = PngSides(encoded);
    if (!sides) sides = JpegSides(encoded);
    if (!sides) throw ImageError(fmt::format("cannot read picture {}: its bytes are neither PNG nor JPEG", name));
    const auto [width, height] = *sides;
    if (width <= 0 || height <= 0 || width > DecodedSideAtMost || height > DecodedSideAtMost ||
        width * height > DecodedPixelsAtMost)
        throw ImageError(fmt::format("cannot read picture {}: its header claims {}x{} pixels", name, width, height));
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
    std::call_once(prepared, [] { IMG_Init(IMG_INIT_PNG); });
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
    CheckEncodedSize(encoded, name);
    PrepareDecoding();
    std::optional<glm::ivec2> size = PngSize(encoded);
    Image image = size ? UntouchedImage(*size) : Image();
    return FromSurface(Surface(IMG_Load_RW(SDL_RWFromConstMem(encoded.data(), int(encoded.size())), 1)),
                       std::string(name), std::move(image));
}

namespace {

// The picture as an SDL surface with straight alpha, top row first.
Surface StraightSurface(const Image& image) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return surface;
    auto* target = static_cast<uint8_t*>(surface->pixels);
    const uint8_t* bytes = image.Bytes().data();
    for (int row = 0; row < image.Height(); ++row) {
        const uint8_t* from = bytes + size_t(image.Height() - 1 - row) * size_t(image.Width()) * 4;
        uint8_t* to = target + size_t(row) * size_t(surface->pitch);
        for (int x = 0; x < image.Width(); ++x, from += 4, to += 4) {
            unsigned alpha = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = alpha == 0 ? 0 : uint8_t(std::min(255u, (from[c] * 255u + alpha / 2) / alpha));
            to[3] = uint8_t(alpha);
        }
    }
    return surface;
}

// An SDL stream that appends what is written to a byte list.
size_t AppendToBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
}

}  // namespace

void Image::SavePng(const std::filesystem::path& path) const {
    Surface surface = StraightSurface(*this);
    if (!surface) throw ImageError(fmt::format("cannot write picture {}: {}", path.string(), SDL_GetError()));
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw ImageError(fmt::format("cannot write picture {}: {}", path.string(), IMG_GetError()));
}

std::vector<uint8_t> Image::EncodePng() const {
    Surface surface = StraightSurface(*this);
    if (!surface) throw ImageError(fmt::format("cannot encode a picture: {}", SDL_GetError()));
    std::vector<uint8_t> bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) throw ImageError(fmt::format("cannot encode a picture: {}", SDL_GetError()));
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->write = AppendToBytes;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0)
        throw ImageError(fmt::format("cannot encode a picture: {}", IMG_GetError()));
    return bytes;
}

}  // namespace engine
