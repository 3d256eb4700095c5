#include "engine/render/texture.hpp"

#include "engine/core/log.hpp"
#include "engine/render/held_passes.hpp"
#include "engine/render/texture_levels.hpp"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

namespace {
std::atomic<int64_t> aliveBytes{0};
std::atomic<int> aliveCount{0};
std::atomic<int64_t> heldPixelBytes{0};
std::atomic<uint64_t> nextSerial{1};
std::atomic<uint64_t> sends{0};
// The mip levels made ahead for the texture being made on this thread (TextureFromLevels), sent by
// its Create in place of halving the picture again.
thread_local const std::vector<Image>* levelsMadeAhead = nullptr;

// Whether every pixel of a rectangle of premultiplied RGBA rows, `rowPixels` apart, has full alpha.
bool AllOpaque(std::span<const uint8_t> rgba, int rowPixels, const PixelRect& rect) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        const uint8_t* pixel = rgba.data() + (size_t(y) * size_t(rowPixels) + size_t(rect.x)) * 4;
        for (int x = 0; x < rect.width; ++x, pixel += 4)
            if (pixel[3] != 255) return false;
    }
    return true;
}

// The pictures whose lit rectangle is looked for as they are made: a mask's; a larger one, were it
// see-through, would have every pixel looked at.
constexpr int64_t MostPixelsLitLookedAt = 512 * 512;

// The rectangle of an image outside which no pixel has alpha, empty where none has.
PixelRect LitRectOf(const Image& image) {
    const int width = image.Width(), height = image.Height();
    const uint8_t* bytes = image.Bytes().data();
    auto lit = [&](int x, int y) { return bytes[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] != 0; };
    auto rowLit = [&](int y) {
        for (int x = 0; x < width; ++x)
            if (lit(x, y)) return true;
        return false;
    };
    int bottom = 0;
    while (bottom < height && !rowLit(bottom)) ++bottom;
    if (bottom == height) return {};
    int top = height - 1;
    while (!rowLit(top)) --top;
    auto columnLit = [&](int x) {
        for (int y = bottom; y <= top; ++y)
            if (lit(x, y)) return true;
        return false;
    };
    int left = 0;
    while (!columnLit(left)) ++left;
    int right = width - 1;
    while (!columnLit(right)) --right;
    return {left, bottom, right - left + 1, top - bottom + 1};
}

int64_t MipmappedBytes(int width, int height, const TextureOptions& options) {
    const int64_t texelBytes = options.alphaOnly ? 1 : 4;
    int64_t bytes = 0;
    while (true) {
        bytes += int64_t(width) * height * texelBytes;
        if (!options.mipmaps || (width == 1 && height == 1)) return bytes;
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
}

// Sends a rectangle of premultiplied RGBA rows, `rowPixels` apart, into a level of the bound
// texture at (x, y); an alpha-only texture takes their alpha alone.
void SendRect(const TextureOptions& options, int level, const PixelRect& at, const uint8_t* rgba, int rowPixels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!options.alphaOnly) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels == at.width ? 0 : rowPixels);
        glTexSubImage2D(GL_TEXTURE_2D, level, at.x, at.y, at.width, at.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        return;
    }
    std::vector<uint8_t> alpha(size_t(at.width) * size_t(at.height));
    for (int y = 0; y < at.height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(rowPixels) * 4;
        for (int x = 0; x < at.width; ++x) alpha[size_t(y) * size_t(at.width) + size_t(x)] = row[size_t(x) * 4 + 3];
    }
    glTexSubImage2D(GL_TEXTURE_2D, level, at.x, at.y, at.width, at.height, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
}

}  // namespace

MippedImage WithMipLevels(Image pixels) {
    MippedImage picture{std::move(pixels), {}};
    int levels = 0;
    for (glm::ivec2 size = picture.pixels.Size(); size.x > 1 || size.y > 1; size = glm::max(size / 2, glm::ivec2(1)))
        ++levels;
    picture.mips.reserve(size_t(levels));
    for (int index = 0; index < levels; ++index)
        picture.mips.push_back(index == 0 ? picture.pixels.Halved() : picture.mips.back().Halved());
    return picture;
}

namespace {

// Throws std::invalid_argument unless the picture's levels are those its halving gives.
void CheckLevels(const MippedImage& picture) {
    glm::ivec2 size = picture.pixels.Size();
    size_t index = 0;
    for (; size.x > 1 || size.y > 1; ++index) {
        size = glm::max(size / 2, glm::ivec2(1));
        if (index >= picture.mips.size() || picture.mips[index].Size() != size)
            throw std::invalid_argument(fmt::format("mip level {} of a {}x{} picture is not {}x{}", index + 1,
                                                    picture.pixels.Width(), picture.pixels.Height(), size.x, size.y));
    }
    if (index != picture.mips.size())
        throw std::invalid_argument(fmt::format("a {}x{} picture has {} mip levels, not {}", picture.pixels.Width(),
                                                picture.pixels.Height(), index, picture.mips.size()));
}

// A level serves draws up to this much larger than itself, magnified: 2 to the power 0.25, where
// the sampler would give the level above it under a quarter of its blend. Without that level the
// picture comes out a shade softer, from a quarter of the memory.
constexpr float MostMagnified = 1.1892f;
// A level serves draws down to this much smaller than itself, minified, without the levels below
// it: 2 to the power -0.25, where the sampler would give the level below under a quarter of its
// blend. Without them the picture comes out a shade sharper, from three quarters of the memory, and
// a software driver samples one level, not two (the garbage pieces riding the belt, drawn at 0.875
// of their pictures, took two fifths of its time at rest so).
constexpr float LeastMinified = 0.8409f;
// Storage let go, in bytes, that the software driver is asked to give back at once (DropStorageLetGo).
constexpr int64_t LargeStorageLetGo = 1024 * 1024;

// What the GPU keeps of a texture that follows its drawn size: its storage begins at `level`, and
// holds the levels below when `mipmaps`.
struct Storage {
    int level = 0;
    bool mipmaps = true;
};

// The smallest level that serves every draw (MostMagnified), of those `levels` below a picture of
// `size` whose sides are the picture's halved exactly, and the levels below it when a draw is
// smaller than it serves (LeastMinified). The sampler's level of detail comes from the sides of the level stored first:
// halved exactly, it is the whole picture's less the level, so the levels stored are sampled with
// the same weights, and a draw no larger than the level shows the same pixels. A level whose sides
// were rounded down (an odd side above it) would shift that level of detail, and the pixels drawn
// by a shade.
Storage StorageFor(glm::ivec2 size, int levels, float smallest, float largest) {
    Storage storage;
    auto halvesEvenly = [&](int level) { return size.x % (2 << level) == 0 && size.y % (2 << level) == 0; };
    while (storage.level < levels && largest * float(2 << storage.level) <= MostMagnified &&
           halvesEvenly(storage.level))
        ++storage.level;
    storage.mipmaps = smallest * float(1 << storage.level) < LeastMinified;
    return storage;
}

}  // namespace

// What a texture that follows its drawn size keeps: the levels waiting for the first upload, how
// to read the whole picture again and the reading under way, what its draws asked for and what its
// storage holds.
struct Texture::DrawnSize {
    std::optional<MippedImage> waiting;
    PictureRereader reread;
    std::future<MippedImage> rereading;
    bool drawn = false;
    float smallest = std::numeric_limits<float>::infinity();
    float largest = 0;
    Storage stored;
    // Drawn since it was stored at a scale its storage does not serve.
    bool outgrown = false;
    // Its storage let go while a kept picture shows it (SetStorageAside), and whether it was
    // brought back since.
    bool setAside = false;
    bool broughtBack = false;
    // Stored whole since it was drawn larger: what its storage held before, which it takes again
    // between scenes (FollowDrawnSizeAgain).
    Storage keptBefore;
};

Ref<Texture> TextureFromLevels(MippedImage picture, TextureOptions options) {
    if (!options.mipmaps) return Texture::FromImage(std::move(picture.pixels), options);
    CheckLevels(picture);
    struct Given {
        explicit Given(const std::vector<Image>& mips) { levelsMadeAhead = &mips; }
        ~Given() { levelsMadeAhead = nullptr; }
        Given(const Given&) = delete;
        Given& operator=(const Given&) = delete;
    } given(picture.mips);
    return Texture::FromImage(std::move(picture.pixels), options);
}

Ref<Texture> TextureDrawnToSize(MippedImage picture, PictureRereader reread, TextureOptions options) {
    if (!options.mipmaps || !reread) return TextureFromLevels(std::move(picture), options);
    CheckLevels(picture);
    return Ref<Texture>(new Texture(std::move(picture), std::move(reread), options));
}

Texture::Texture(MippedImage picture, PictureRereader reread, TextureOptions options)
    : _width(picture.pixels.Width()),
      _height(picture.pixels.Height()),
      _options(options),
      _serial(nextSerial++),
      _drawnSize(std::make_unique<DrawnSize>()) {
    if (_width == 0 || _height == 0) throw std::invalid_argument("a texture needs at least one pixel");
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize == 0) throw std::runtime_error("textures need a current drawing context");
    if (_width > maxSize || _height > maxSize)
        throw std::invalid_argument(fmt::format("texture {}x{} exceeds the GPU's {}", _width, _height, maxSize));
    // Levels are means of the level above: the picture's own pixels tell whether it is opaque.
    _opaque = AllOpaque(picture.pixels.Bytes(), _width, picture.pixels.Bounds());
    int64_t bytes = int64_t(picture.pixels.Bytes().size());
    for (const Image& level : picture.mips) bytes += int64_t(level.Bytes().size());
    _drawnSize->waiting = std::move(picture);
    _drawnSize->reread = std::move(reread);
    SetHeld(bytes);
}

void Texture::NoteDrawnScale(float smallest, float largest) noexcept {
    if (!_drawnSize) return;
    DrawnSize& drawn = *_drawnSize;
    drawn.drawn = true;
    drawn.smallest = std::min(drawn.smallest, smallest);
    drawn.largest = std::max(drawn.largest, largest);
    if (drawn.waiting) return;
    // Level 0 serves any magnification; a level below it, little more than its own size.
    const float base = float(1 << drawn.stored.level);
    if ((drawn.stored.level > 0 && largest * base > MostMagnified) ||
        (!drawn.stored.mipmaps && smallest * base < LeastMinified))
        drawn.outgrown = true;
}

int Texture::StoredLevel() const noexcept { return _drawnSize ? _drawnSize->stored.level : 0; }

bool Texture::StoresMipLevels() const noexcept { return _drawnSize ? _drawnSize->stored.mipmaps : _options.mipmaps; }

bool Texture::Rereading() const noexcept { return _drawnSize && _drawnSize->rereading.valid(); }

bool Texture::StorageSetAside() const noexcept { return _drawnSize && _drawnSize->setAside; }

void Texture::SetStorageAside() {
    if (_freed) return;
    // Stored whole, it follows its drawn size again while its storage is aside.
    if (!_drawnSize && _storedWhole && _id) _drawnSize = std::move(_storedWhole);
    if (!_drawnSize) return;
    DrawnSize& drawn = *_drawnSize;
    if (drawn.setAside || drawn.broughtBack || !drawn.reread || drawn.rereading.valid()) return;
    if (drawn.waiting) {
        // Never sent: the levels it waits with go, and its first upload reads them again.
        drawn.waiting.reset();
        SetHeld(0);
        drawn.setAside = true;
        return;
    }
    if (!_id) return;
    BeforeTextureChanges(*this);
    GLuint id = _id;
    glDeleteTextures(1, &id);
    _id = 0;
    --aliveCount;
    Account(0);
    drawn.setAside = true;
}

void Texture::FollowDrawnSizeAgain() {
    if (_freed || _drawnSize || !_storedWhole || !_id) return;
    const Storage before = _storedWhole->keptBefore;
    if (before.level == 0 && before.mipmaps) return;
    // The GPU holds every level as it was sent; the levels below the one kept are halved from it,
    // as they were made from the whole picture. StoreLevels takes level `n` at mips[n - 1].
    const glm::ivec2 size = Size() >> before.level;
    MippedImage kept;
    kept.mips.resize(size_t(std::max(before.level, 1)));
    try {
        kept.mips.back() = ReadLevel(before.level, size);
    } catch (const std::runtime_error& error) {
        Log::Error("a picture stored whole keeps its storage: {}", error.what());
        return;
    }
    if (before.level == 0) std::swap(kept.pixels, kept.mips.back());
    if (before.mipmaps)
        for (glm::ivec2 below = size; below.x > 1 || below.y > 1; below = glm::max(below / 2, glm::ivec2(1)))
            kept.mips.push_back(kept.mips.back().Halved());
    const int64_t wholeBytes = _gpuBytes;
    _drawnSize = std::move(_storedWhole);
    StoreLevels(kept, before.level, before.mipmaps);
    _drawnSize->stored = before;
    // Minified draws differ without the levels below.
    ContentChanged();
    // The whole storage stays with the software driver until it takes again the slot of the work
    // that last drew from it, which the lighter frames of a scene that draws the picture smaller may
    // never do.
    if (wholeBytes - _gpuBytes >= LargeStorageLetGo) DropStorageLetGo();
}

void Texture::StoreLevels(const MippedImage& picture, int level, bool mipmaps) {
    const Image& base = level == 0 ? picture.pixels : picture.mips[size_t(level - 1)];
    // What was drawn from the texture, a kept picture among them, changes only where its storage
    // begins at another level: the first storage holds the picture the texture was made with, and
    // levels added below the one stored change nothing drawn at the sizes it served.
    const bool drawsOtherwise = _id != 0 && (!_drawnSize || _drawnSize->stored.level != level);
    _lit.reset();
    if (_id) {
        BeforeTextureChanges(*this);
        GLuint id = _id;
        glDeleteTextures(1, &id);
        _id = 0;
        --aliveCount;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    _id = id;
    glBindTexture(GL_TEXTURE_2D, id);
    int levels = 1;
    if (mipmaps)
        while ((std::max(base.Width(), base.Height()) >> levels) > 0) ++levels;
    glTexStorage2D(GL_TEXTURE_2D, levels, _options.alphaOnly ? GL_R8 : GL_RGBA8, base.Width(), base.Height());
    if (_options.alphaOnly)
        for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    SendRect(_options, 0, base.Bounds(), base.Bytes().data(), base.Width());
    for (int index = 1; index < levels; ++index) {
        const Image& below = picture.mips[size_t(level + index - 1)];
        SendRect(_options, index, below.Bounds(), below.Bytes().data(), below.Width());
    }
    ++sends;
    GLint filter = _options.smooth ? GL_LINEAR : GL_NEAREST;
    GLint minFilter = !mipmaps ? filter : _options.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    TextureOptions stored = _options;
    stored.mipmaps = mipmaps;
    Account(MipmappedBytes(base.Width(), base.Height(), stored));
    ++aliveCount;
    _uploadedPixels += uint64_t(base.Width()) * uint64_t(base.Height());
    // On the GPU alone, as a dropped copy is.
    _pixels = Image();
    _dropped = true;
    _handled = true;
    SetHeld(0);
    if (drawsOtherwise) ContentChanged();
}

void Texture::StoreDrawnLevels(MippedImage picture) {
    DrawnSize& drawn = *_drawnSize;
    const Storage before = drawn.stored;
    // Not drawn yet (sent ahead with no draw told: Renderer::SendSpriteAhead tells one), it is
    // stored whole.
    Storage storage =
        drawn.drawn ? StorageFor(Size(), int(picture.mips.size()), drawn.smallest, drawn.largest) : Storage{};
    StoreLevels(picture, storage.level, storage.mipmaps);
    drawn.stored = storage;
    drawn.outgrown = false;
    // Stored whole: nothing more to follow, but for how to read the picture again should its
    // storage be set aside, and what it held before, until it is read or painted.
    if (storage.level == 0 && storage.mipmaps) {
        if (!drawn.broughtBack && drawn.reread) {
            _storedWhole = std::make_unique<DrawnSize>();
            _storedWhole->reread = std::move(drawn.reread);
            _storedWhole->keptBefore = before;
        }
        _drawnSize.reset();
    }
}

void Texture::StoreForDrawnSize() {
    DrawnSize& drawn = *_drawnSize;
    if (drawn.setAside) {
        // About to be drawn again: the picture is read again where it is waited for, as a first
        // read of its file would be, and stored as its draws so far need.
        drawn.setAside = false;
        drawn.broughtBack = true;
        if (!drawn.rereading.valid()) drawn.rereading = drawn.reread();
        MippedImage whole;
        try {
            whole = drawn.rereading.get();
            if (whole.pixels.Size() != Size())
                throw std::runtime_error(
                    fmt::format("it came back at {}x{}", whole.pixels.Width(), whole.pixels.Height()));
            CheckLevels(whole);
        } catch (const std::exception& error) {
            Log::Error("a {}x{} picture set aside could not be read again: {}", _width, _height, error.what());
            drawn.reread = nullptr;
            return;
        }
        StoreDrawnLevels(std::move(whole));
        return;
    }
    if (drawn.waiting) {
        MippedImage picture = std::move(*drawn.waiting);
        drawn.waiting.reset();
        StoreDrawnLevels(std::move(picture));
        return;
    }
    if (!drawn.rereading.valid()) {
        if (!drawn.outgrown || !drawn.reread) return;
        drawn.outgrown = false;
        drawn.rereading = drawn.reread();
    }
    // Until the whole picture arrives it is drawn from the levels it holds; one read where it is
    // waited for (a deferred future) is taken at once.
    if (drawn.rereading.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    MippedImage whole;
    try {
        whole = drawn.rereading.get();
        if (whole.pixels.Size() != Size())
            throw std::runtime_error(fmt::format("it came back at {}x{}", whole.pixels.Width(), whole.pixels.Height()));
        CheckLevels(whole);
    } catch (const std::exception& error) {
        // Drawn from what it holds from now on; a read asks again, and throws.
        Log::Error("a {}x{} picture drawn larger than its storage could not be read again: {}", _width, _height,
                   error.what());
        drawn.outgrown = false;
        drawn.reread = nullptr;
        return;
    }
    StoreDrawnLevels(std::move(whole));
}

void Texture::TakeWholePicture() const {
    auto* self = const_cast<Texture*>(this);
    // Read or painted, its pixels are no longer the file's.
    self->_storedWhole.reset();
    if (!_drawnSize) return;
    DrawnSize& drawn = *self->_drawnSize;
    MippedImage whole;
    if (drawn.waiting) {
        whole = std::move(*drawn.waiting);
    } else {
        if (!drawn.rereading.valid()) {
            if (!drawn.reread)
                throw std::runtime_error(
                    fmt::format("a {}x{} picture kept in part cannot be read again", _width, _height));
            drawn.rereading = drawn.reread();
        }
        // A read waits for the whole picture, as the first read of a file would.
        whole = drawn.rereading.get();
        if (whole.pixels.Size() != Size())
            throw std::runtime_error(fmt::format("texture {}x{} was given again at {}x{}", _width, _height,
                                                 whole.pixels.Width(), whole.pixels.Height()));
        CheckLevels(whole);
    }
    self->_drawnSize.reset();
    self->StoreLevels(whole, 0, true);
}

Ref<Texture> Texture::FromImage(Image pixels, TextureOptions options) {
    return New<Texture>(std::move(pixels), options);
}

Ref<Texture> Texture::Load(const std::filesystem::path& path, TextureOptions options) {
    return FromImage(Image::Load(path), options);
}

Texture::Texture(Image pixels, TextureOptions options)
    : _pixels(std::move(pixels)),
      _width(_pixels.Width()),
      _height(_pixels.Height()),
      _options(options),
      _serial(nextSerial++) {
    if (_width == 0 || _height == 0) throw std::invalid_argument("a texture needs at least one pixel");
    Create(true);
    SetHeld(int64_t(_pixels.Bytes().size()));
    _uploadedPixels = uint64_t(_width) * uint64_t(_height);
}

Texture::Texture(glm::ivec2 size, TextureOptions options)
    : _width(size.x), _height(size.y), _options(options), _serial(nextSerial++) {
    if (size.x <= 0 || size.y <= 0)
        throw std::invalid_argument(fmt::format("texture size {}x{} is not positive", size.x, size.y));
    Create(false);
}

Ref<Texture> Texture::PaintedLater(glm::ivec2 size, RowPainter paint, TextureOptions options) {
    Ref<Texture> texture(new Texture(size, options));
    // Its pixels are on the GPU alone, as a dropped copy's are, from its first upload on.
    texture->_dropped = true;
    texture->PaintLater(std::move(paint));
    return texture;
}

void Texture::Create(bool withPixels) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize == 0) throw std::runtime_error("textures need a current drawing context");
    if (_width > maxSize || _height > maxSize)
        throw std::invalid_argument(fmt::format("texture {}x{} exceeds the GPU's {}", _width, _height, maxSize));
    GLuint id = 0;
    glGenTextures(1, &id);
    _id = id;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage for every level at once: levels given one by one would each be stored apart and
    // then copied together by the driver, holding the picture twice meanwhile.
    int levels = 1;
    if (_options.mipmaps)
        while ((std::max(_width, _height) >> levels) > 0) ++levels;
    glTexStorage2D(GL_TEXTURE_2D, levels, _options.alphaOnly ? GL_R8 : GL_RGBA8, _width, _height);
    if (_options.alphaOnly)
        for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    if (withPixels) {
        SendRect(_options, 0, _pixels.Bounds(), _pixels.Bytes().data(), _width);
        ++sends;
    }
    // Mip levels are means of the level above, so they are opaque where it is.
    _opaque = withPixels && AllOpaque(_pixels.Bytes(), _width, _pixels.Bounds());
    _lit = withPixels && !_options.mipmaps && int64_t(_width) * _height <= MostPixelsLitLookedAt
               ? std::optional(LitRectOf(_pixels))
               : std::nullopt;
    GLint filter = _options.smooth ? GL_LINEAR : GL_NEAREST;
    GLint minFilter = !_options.mipmaps ? filter
                      : _options.smooth ? GL_LINEAR_MIPMAP_LINEAR
                                        : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (_options.mipmaps) {
        // Made on the CPU: the software GL driver would first compile a blit shader for it,
        // which costs more than the halving does.
        if (withPixels && levelsMadeAhead) {
            for (size_t index = 0; index < levelsMadeAhead->size(); ++index) {
                const Image& level = (*levelsMadeAhead)[index];
                SendRect(_options, int(index) + 1, level.Bounds(), level.Bytes().data(), level.Width());
            }
            levelsMadeAhead = nullptr;
        } else if (withPixels) {
            const Image* above = &_pixels;
            Image level;
            for (int index = 1; above->Width() > 1 || above->Height() > 1; ++index) {
                level = above->Halved();
                SendRect(_options, index, level.Bounds(), level.Bytes().data(), level.Width());
                above = &level;
            }
        } else {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    Account(MipmappedBytes(_width, _height, _options));
    ++aliveCount;
}

void Texture::Account(int64_t bytes) {
    aliveBytes += bytes - _gpuBytes;
    _gpuBytes = bytes;
}

Texture::~Texture() {
    if (_id) {
        GLuint id = _id;
        glDeleteTextures(1, &id);
        --aliveCount;
    }
    aliveBytes -= _gpuBytes;
    heldPixelBytes -= _heldBytes;
}

void Texture::SetHeld(int64_t bytes) const {
    heldPixelBytes += bytes - _heldBytes;
    _heldBytes = bytes;
}

void Texture::RequirePixels(const char* what) const {
    if (_freed) throw std::logic_error(fmt::format("a texture whose storage was freed has no pixels to {}", what));
    if (_pixels.Width() == 0 && !_dropped)
        throw std::logic_error(fmt::format("a render texture has no CPU pixels to {}", what));
}

void Texture::DropPixels() {
    // One that follows its drawn size holds its levels until its first draw, and no copy after.
    if (_drawnSize) return;
    if (_paintLater) {
        // Sent a strip at a time, with no copy kept.
        Upload();
        return;
    }
    if (_pixels.Width() == 0) return;
    Upload();
    _pixels = Image();
    _dropped = true;
    SetHeld(0);
}

void Texture::FreeStorage() {
    if (_freed) return;
    _storedWhole.reset();
    if (_drawnSize) {
        _drawnSize.reset();
        _freed = true;
        SetHeld(0);
        if (!_id) return;
        BeforeTextureChanges(*this);
        GLuint id = _id;
        glDeleteTextures(1, &id);
        _id = 0;
        --aliveCount;
        Account(0);
        _dropped = false;
        return;
    }
    BeforeTextureChanges(*this);
    FreeOwnStorage();
    GLuint id = _id;
    glDeleteTextures(1, &id);
    _id = 0;
    --aliveCount;
    Account(0);
    _pixels = Image();
    _paintLater = nullptr;
    _dirty = {};
    _dropped = false;
    _freed = true;
    SetHeld(0);
}

Image Texture::ReadLevel(int level, glm::ivec2 size) const {
    // Through a framebuffer of its own: it comes back as it was sent, bottom row first.
    Image pixels(size.x, size.y);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _id, level);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Bytes().data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &framebuffer);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(
            fmt::format("the pixels of texture {}x{} cannot be read back ({:#x})", _width, _height, status));
    if (_options.alphaOnly) {
        // Read back as (alpha, 0, 0, 1): the alpha goes into every channel again, as it is sampled.
        std::span<uint8_t> bytes = pixels.Bytes();
        for (size_t i = 0; i < bytes.size(); i += 4) std::fill_n(bytes.begin() + ptrdiff_t(i), 4, bytes[i]);
    }
    return pixels;
}

void Texture::RestorePixels() const {
    if (!_dropped) return;
    _pixels = ReadLevelZero();
    _dropped = false;
    SetHeld(int64_t(_pixels.Bytes().size()));
}

void Texture::ApplyLaterPainting() const {
    if (!_paintLater) return;
    auto paint = std::exchange(_paintLater, nullptr);
    if (_dropped) {
        // Painted over whole: what the GPU holds is not worth reading back.
        _pixels = Image(_width, _height);
        _dropped = false;
        SetHeld(int64_t(_pixels.Bytes().size()));
    }
    _handled = true;
    paint(0, _height, _pixels.Bytes());
    _dirty = _pixels.Bounds();
}

void Texture::SendPaintingInStrips() {
    BeforeTextureChanges(*this);
    auto paint = std::exchange(_paintLater, nullptr);
    _handled = true;
    // Painted over whole: neither a copy held nor what the GPU holds is worth keeping.
    _pixels = Image();
    _dropped = true;
    SetHeld(0);
    _dirty = {};
    // A strip of about a quarter of a megabyte: small beside any picture worth painting this way,
    // large enough that a strip is sent in few calls.
    constexpr size_t StripBytes = size_t(256) * 1024;
    const size_t rowBytes = size_t(_width) * 4;
    const int stripRows = std::clamp(static_cast<int>(StripBytes / rowBytes), 1, _height);
    std::vector<uint8_t> strip(size_t(stripRows) * rowBytes);
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _lit.reset();
    _opaque = true;
    for (int row = 0; row < _height; row += stripRows) {
        const int rows = std::min(stripRows, _height - row);
        std::span<uint8_t> bytes(strip.data(), size_t(rows) * rowBytes);
        std::fill(bytes.begin(), bytes.end(), uint8_t(0));
        paint(row, rows, bytes);
        _opaque = _opaque && AllOpaque(bytes, _width, {0, 0, _width, rows});
        SendRect(_options, 0, {0, row, _width, rows}, bytes.data(), _width);
    }
    _uploadedPixels += uint64_t(_width) * uint64_t(_height);
    ++sends;
    ContentChanged();
    GenerateMipmaps();
}

void Texture::PaintLater(RowPainter paint) {
    TakeWholePicture();
    RequirePixels("paint");
    _paintLater = std::move(paint);
}

const Image& Texture::Pixels() const {
    if (_freed) throw std::logic_error("a texture whose storage was freed has no pixels to read");
    TakeWholePicture();
    _handled = true;
    ApplyLaterPainting();
    RestorePixels();
    return _pixels;
}

Image Texture::CopyPixels() const {
    // Not drawn yet, it copies the picture it waits with and goes on waiting for its first draw,
    // which stores only the levels drawn from: a copy needs neither a GPU copy nor the levels.
    if (!_freed && _drawnSize && _drawnSize->waiting) return _drawnSize->waiting->pixels;
    TakeWholePicture();
    RequirePixels("copy");
    ApplyLaterPainting();
    return _dropped ? ReadLevelZero() : _pixels;
}

const Image* Texture::PixelsInPlace() const noexcept {
    if (_freed || _paintLater) return nullptr;
    if (_drawnSize) return _drawnSize->waiting ? &_drawnSize->waiting->pixels : nullptr;
    return HoldsPixels() ? &_pixels : nullptr;
}

void Texture::Replace(Image pixels) {
    TakeWholePicture();
    RequirePixels("replace");
    if (pixels.Width() == 0 || pixels.Height() == 0) throw std::invalid_argument("a texture needs at least one pixel");
    BeforeTextureChanges(*this);
    GLuint id = _id;
    glDeleteTextures(1, &id);
    --aliveCount;
    _pixels = std::move(pixels);
    _paintLater = nullptr;
    _dropped = false;
    _handled = true;
    _width = _pixels.Width();
    _height = _pixels.Height();
    _dirty = {};
    Create(true);
    SetHeld(int64_t(_pixels.Bytes().size()));
    _uploadedPixels += uint64_t(_width) * uint64_t(_height);
    ContentChanged();
}

Image& Texture::EditPixels(const PixelRect& dirty) {
    _lit.reset();
    MarkDirty(dirty);
    return _pixels;
}

void Texture::Write(glm::ivec2 at, const Image& pixels) {
    TakeWholePicture();
    RequirePixels("write");
    PixelRect rect{at.x, at.y, pixels.Width(), pixels.Height()};
    if (rect.Intersect({0, 0, _width, _height}) != rect)
        throw std::invalid_argument(fmt::format("a {}x{} picture at ({}, {}) lies outside texture {}x{}", rect.width,
                                                rect.height, at.x, at.y, _width, _height));
    if (rect.IsEmpty()) return;
    ApplyLaterPainting();
    if (!_dropped) {
        Image& target = EditPixels(rect);
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x) target.Set(at.x + x, at.y + y, pixels.At(x, y));
        return;
    }
    BeforeTextureChanges(*this);
    glBindTexture(GL_TEXTURE_2D, _id);
    SendRect(_options, 0, rect, pixels.Bytes().data(), pixels.Width());
    _lit.reset();
    _opaque = _opaque && AllOpaque(pixels.Bytes(), pixels.Width(), pixels.Bounds());
    _uploadedPixels += uint64_t(rect.width) * uint64_t(rect.height);
    ++sends;
    ContentChanged();
    GenerateMipmaps();
}

void Texture::SetPixel(int x, int y, glm::u8vec4 premultiplied) {
    MarkDirty({x, y, 1, 1});
    _pixels.Set(x, y, premultiplied);
}

void Texture::MarkDirty(const PixelRect& rect) {
    TakeWholePicture();
    RequirePixels("paint");
    ApplyLaterPainting();
    _handled = true;
    RestorePixels();
    _dirty = _dirty.Union(rect.Intersect(_pixels.Bounds()));
}

void Texture::Upload() {
    if (_drawnSize) {
        StoreForDrawnSize();
        return;
    }
    if (_paintLater) {
        SendPaintingInStrips();
        return;
    }
    if (!_handled) {
        // Made and drawn, never read or painted: a picture that is only drawn needs no CPU copy.
        _handled = true;
        if (_dirty.IsEmpty() && HoldsPixels()) {
            _pixels = Image();
            _dropped = true;
            SetHeld(0);
        }
    }
    if (_dirty.IsEmpty()) return;
    BeforeTextureChanges(*this);
    glBindTexture(GL_TEXTURE_2D, _id);
    SendRect(_options, 0, _dirty, _pixels.Bytes().data() + (size_t(_dirty.y) * size_t(_width) + size_t(_dirty.x)) * 4,
             _width);
    // The whole copy is held here, so the whole picture is looked at when the painting spans it.
    _lit.reset();
    _opaque = (_opaque || _dirty == _pixels.Bounds()) && AllOpaque(_pixels.Bytes(), _width, _dirty);
    _uploadedPixels += uint64_t(_dirty.width) * uint64_t(_dirty.height);
    ++sends;
    _dirty = {};
    ContentChanged();
    GenerateMipmaps();
}

void Texture::GenerateMipmaps() {
    if (!_options.mipmaps) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    glGenerateMipmap(GL_TEXTURE_2D);
}

int64_t Texture::AliveBytes() noexcept { return aliveBytes; }
int Texture::AliveCount() noexcept { return aliveCount; }
int64_t Texture::HeldPixelBytes() noexcept { return heldPixelBytes; }
uint64_t Texture::Sends() noexcept { return sends; }

RenderTexture::RenderTexture(glm::ivec2 size, bool smooth, bool stencil)
    : Texture(size, TextureOptions{.mipmaps = false, .smooth = smooth}) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    _framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, NativeId(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(fmt::format("render texture {}x{} is incomplete ({:#x})", size.x, size.y, status));
    glClearColor(0, 0, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (stencil) EnsureStencil();
}

void RenderTexture::EnsureStencil() {
    if (_stencil) return;
    if (StorageFreed()) throw std::logic_error("a render texture whose storage was freed takes no stencil");
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint stencil = 0;
    glGenRenderbuffers(1, &stencil);
    _stencil = stencil;
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width(), Height());
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(
            fmt::format("render texture {}x{} is incomplete with a stencil ({:#x})", Width(), Height(), status));
    Account(GpuBytes() + int64_t(Width()) * Height() * 4);  // the stencil and depth buffer
}

void RenderTexture::DropStencil() {
    if (!_stencil) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    GLuint stencil = _stencil;
    glDeleteRenderbuffers(1, &stencil);
    _stencil = 0;
    Account(GpuBytes() - int64_t(Width()) * Height() * 4);
}

RenderTexture::~RenderTexture() { FreeOwnStorage(); }

void RenderTexture::FreeOwnStorage() {
    GLuint framebuffer = std::exchange(_framebuffer, 0), stencil = std::exchange(_stencil, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &stencil);
}

void LetGoAtOnce(Ref<RenderTexture>& picture) {
    if (picture && picture->RefCount() == 1) picture->FreeStorage();
    picture = nullptr;
}

Image RenderTexture::ReadPixels() const {
    if (StorageFreed()) throw std::logic_error("a texture whose storage was freed has no pixels to read");
    Image image(Width(), Height());
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return image;
}

}  // namespace engine
