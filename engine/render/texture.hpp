#pragma once
// A picture on the GPU with its pixels kept on the CPU.
//
// Pixels are premultiplied RGBA8 and mip-mapped. Code may paint the CPU copy at any time; the
// painted rectangles are gathered and only their union is sent to the GPU, before the next draw
// that uses the texture (or at Upload). A picture that is only drawn may drop its CPU copy
// (DropPixels): whoever reads or paints its pixels later gets them read back from the GPU, and
// the copy is kept again from then on. A texture whose pixels nobody has read or painted since it
// was made drops its copy by itself when it is first drawn. Needs a current drawing context for
// its whole life.

#include "engine/core/object.hpp"
#include "engine/render/image.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <span>

namespace engine {

struct MippedImage;

struct TextureOptions {
    bool mipmaps = true;
    bool smooth = true;  // linear filtering; false samples the nearest pixel
    // The GPU keeps the alpha channel alone, a quarter of the bytes, and every channel samples it:
    // for pictures whose pixels are their alpha in every channel (a distance field's white).
    bool alphaOnly = false;
};

class Texture : public Object {
public:
    // A texture from pixels made at run time (premultiplied).
    static Ref<Texture> FromImage(Image pixels, TextureOptions options = {});
    // Throws ImageError naming the file when it is missing or damaged.
    static Ref<Texture> Load(const std::filesystem::path& path, TextureOptions options = {});

    explicit Texture(Image pixels, TextureOptions options = {});
    ~Texture() override;

    int Width() const noexcept { return _width; }
    int Height() const noexcept { return _height; }
    glm::ivec2 Size() const noexcept { return {_width, _height}; }

    // The CPU pixels, read back from the GPU first when they were dropped.
    const Image& Pixels() const;
    // A copy of the pixels; a texture that dropped its CPU copy reads it from the GPU into the copy
    // only, and stays without one.
    Image CopyPixels() const;
    // The pixels as they are in memory now, read in place with nothing copied, read back or stored
    // for it: the CPU copy, or the picture a texture that follows its drawn size waits with until
    // its first draw. Null when neither is there (only the GPU holds them, or they are painted
    // later). Valid until the texture is next drawn, painted, dropped or given new pixels: for a
    // reader that would otherwise copy the whole picture to read it once (a cutter).
    const Image* PixelsInPlace() const noexcept;
    // The CPU pixels for painting inside `dirty`, which is sent at the next upload.
    Image& EditPixels(const PixelRect& dirty);
    void SetPixel(int x, int y, glm::u8vec4 premultiplied);
    void MarkDirty(const PixelRect& rect);
    PixelRect DirtyRect() const noexcept { return _dirty; }

    // Puts `pixels` into the rectangle of their size at `at`, for an owner that keeps the pixels
    // itself (a glyph atlas): a texture without a CPU copy sends them straight to the GPU and stays
    // without one; one that holds its copy paints them into it for the next upload. Throws
    // std::invalid_argument for a rectangle outside the picture, std::logic_error for a render
    // texture or a freed one.
    void Write(glm::ivec2 at, const Image& pixels);

    // Paints rows [firstRow, firstRow + rows) of the picture, counted from the bottom, into `rgba`:
    // `rows` rows of Width() premultiplied pixels, bottom row first.
    using RowPainter = std::function<void(int firstRow, int rows, std::span<uint8_t> rgba)>;

    // A texture of `size` whose pixels `paint` gives (as PaintLater leaves them), made without
    // pixels on the CPU: nothing of its size is held to make it. Throws as PaintLater does.
    static Ref<Texture> PaintedLater(glm::ivec2 size, RowPainter paint, TextureOptions options = {});

    // Leaves the painting of the whole picture until its pixels are next needed: `paint` fills them
    // the next time they are read, copied, painted or sent to the GPU, and not at all when another
    // PaintLater or Replace comes first. For pictures that change faster than they are looked at,
    // such as a video's. A painting that runs for an upload, nobody having read or painted the
    // pixels since it was left, is painted and sent a strip of rows at a time into a buffer of a
    // strip's size (rows it leaves unpainted are transparent) and keeps no CPU copy: no whole
    // picture is made for it, and it is read back from the GPU if someone asks for it. A painting
    // that runs for a read paints the whole picture at once. Throws std::logic_error for a render
    // texture.
    void PaintLater(RowPainter paint);
    bool PaintsLater() const noexcept { return static_cast<bool>(_paintLater); }

    // Takes new pixels of any size in place of the old: the GPU storage is made anew. Throws
    // std::invalid_argument for an empty picture, std::logic_error for a render texture.
    void Replace(Image pixels);

    // Sends the dirty rectangle to the GPU and rebuilds the mip levels. Called before drawing; the
    // first time, it frees the CPU copy of a texture whose pixels nobody has read or painted.
    void Upload();
    // Uploads what is dirty and frees the CPU copy; nothing for a render texture, which has none.
    void DropPixels();
    // Lets the GPU storage and any CPU copy go at once, for an owner that gives up a texture nothing
    // else holds: the object itself is freed when its last Ref goes at the end of the frame, and what
    // is read or made meanwhile (the next level's pictures) does not meet it in memory. A render
    // texture's framebuffer and stencil go with it. From then on drawing, reading, painting or
    // replacing it throws std::logic_error.
    void FreeStorage();
    bool StorageFreed() const noexcept { return _freed; }
    // Whether the CPU copy is in memory now (false once dropped, until something reads it).
    bool HoldsPixels() const noexcept { return _pixels.Width() > 0; }
    // Bytes of the CPU copies that textures hold now.
    static int64_t HeldPixelBytes() noexcept;
    // Pixels sent to the GPU since creation, for checking that uploads stay small.
    uint64_t UploadedPixels() const noexcept { return _uploadedPixels; }
    // Tells textures apart for their whole lives: never the same for two textures, even one made
    // where another was freed.
    uint64_t Serial() const noexcept { return _serial; }
    // Grows each time what the GPU holds changes: an upload, new pixels, a pass drawn into it.
    uint64_t ContentVersion() const noexcept { return _contentVersion; }
    // Whether every pixel the GPU holds is known to be opaque: true once all that was sent had full
    // alpha, until a pixel that has not is sent. Always false for a render texture.
    bool Opaque() const noexcept { return _opaque; }
    // The rectangle of its pixels outside which every pixel has no alpha, where it is known: a small
    // picture made from pixels without mip levels (a mask's), until other pixels are sent.
    std::optional<PixelRect> LitRect() const noexcept { return _lit; }
    // Whether it is sampled linearly, rather than at the nearest pixel.
    bool Smooth() const noexcept { return _options.smooth; }

    // The GPU's name for it; for the renderer.
    uint32_t NativeId() const noexcept { return _id; }
    // GPU memory this texture holds, in bytes, mip levels included.
    int64_t GpuBytes() const noexcept { return _gpuBytes; }

    // Bytes and count of all textures alive now (render textures included).
    static int64_t AliveBytes() noexcept;
    static int AliveCount() noexcept;
    // How many times pixels were sent to the GPU since the program started, by any texture: each
    // texture made from pixels, each upload of what was painted, each Write, each painting sent.
    static uint64_t Sends() noexcept;

    // Whether the GPU's storage follows the size the texture is drawn at (TextureDrawnToSize): the
    // renderer then tells it the scales of each item drawn from it.
    bool FollowsDrawnSize() const noexcept { return _drawnSize != nullptr; }
    // Texture pixels drawn per pixel of the picture, the least and the most, of an item drawn.
    void NoteDrawnScale(float smallest, float largest) noexcept;
    // The picture's mip level that the GPU's storage begins at, and whether it holds the levels
    // below it: level 0 and every level but for a texture that follows its drawn size.
    int StoredLevel() const noexcept;
    bool StoresMipLevels() const noexcept;
    // Whether it waits for its whole picture, read again since it was drawn larger than it holds.
    bool Rereading() const noexcept;
    // Lets the GPU storage of a texture that follows, or followed, its drawn size go while what it
    // shows is kept in another picture (a kept picture that stands still and lets its pictures go): its serial
    // and content version stay, so that what was drawn from it is not drawn again for it, and its
    // next upload reads the picture again, waiting for it, and stores what its draws so far need.
    // Brought back once, it keeps its storage from then on, so that a picture also drawn elsewhere
    // is read again once at most. One not sent yet lets the levels it waits with go instead, and is
    // read again at its first upload. Nothing for a texture that cannot be read again, is being
    // read again, or was read or painted.
    void SetStorageAside();
    bool StorageSetAside() const noexcept;
    // Between two scenes: a texture stored whole since it was drawn larger than it held follows its
    // drawn size again from what it held before, read back from the GPU with no read of its file, so
    // that a scene drawn after one that showed the picture larger (the menu after a game) holds no
    // more of it than before; drawn larger again, it is read again as any texture that follows its
    // drawn size. Nothing for a texture that never held less, was read or painted, or follows its
    // drawn size still.
    void FollowDrawnSizeAgain();

protected:
    // An empty GPU texture that is drawn into (render textures), with no CPU pixels.
    Texture(glm::ivec2 size, TextureOptions options);
    void GenerateMipmaps();
    // Sets this texture's share of AliveBytes.
    void Account(int64_t bytes);
    void ContentChanged() noexcept { ++_contentVersion; }
    // Lets go of what a subclass holds beside the texture's storage (a render texture's
    // framebuffer), just before FreeStorage deletes that storage.
    virtual void FreeOwnStorage() {}

private:
    friend Ref<Texture> TextureDrawnToSize(MippedImage, std::function<std::future<MippedImage>()>, TextureOptions);
    struct DrawnSize;
    Texture(MippedImage picture, std::function<std::future<MippedImage>()> reread, TextureOptions options);
    // Makes the GPU storage from the picture's level `level` and, with `mipmaps`, the levels below.
    void StoreLevels(const MippedImage& picture, int level, bool mipmaps);
    // A texture that follows its drawn size stores the levels its first draws need; drawn larger
    // since, or minified without the levels for it, it asks for its whole picture again, and stores
    // what its draws need from it once it arrives.
    void StoreForDrawnSize();
    // Stores from the picture the level its draws so far need, and the levels below when they need
    // them; stored whole, it no longer follows its drawn size.
    void StoreDrawnLevels(MippedImage picture);
    // Stores the whole picture, every level, waiting for it to be read again if need be, and no
    // longer follows the drawn size: for what reads or paints the pixels.
    void TakeWholePicture() const;
    // Makes the GPU storage, filled from the CPU pixels when `withPixels`.
    void Create(bool withPixels);
    // Throws std::logic_error for a render texture, which has no CPU pixels, and once the storage is
    // freed.
    void RequirePixels(const char* what) const;
    // Takes the GPU's level 0 back into the CPU copy when it was dropped.
    void RestorePixels() const;
    // Runs a painting left for later, over the whole picture.
    void ApplyLaterPainting() const;
    // Runs a painting left for later a strip at a time, each sent to the GPU as it is painted.
    void SendPaintingInStrips();
    // The GPU's level 0, as it was sent.
    Image ReadLevelZero() const { return ReadLevel(0, Size()); }
    // The GPU's level `level` of the storage, `size` pixels, as it was sent.
    Image ReadLevel(int level, glm::ivec2 size) const;
    void SetHeld(int64_t bytes) const;

    // Mutable: a dropped copy is read back on a const read.
    mutable Image _pixels;
    mutable bool _dropped = false;
    bool _freed = false;
    mutable int64_t _heldBytes = 0;
    // Whether code has read or painted the pixels since the texture was made, or it was drawn:
    // either way its copy is no longer dropped by itself.
    mutable bool _handled = false;
    int _width = 0;
    int _height = 0;
    TextureOptions _options;
    mutable PixelRect _dirty;
    mutable RowPainter _paintLater;
    uint32_t _id = 0;
    int64_t _gpuBytes = 0;
    uint64_t _uploadedPixels = 0;
    uint64_t _serial;
    uint64_t _contentVersion = 0;
    bool _opaque = false;
    std::optional<PixelRect> _lit;
    std::unique_ptr<DrawnSize> _drawnSize;
    // How a texture that followed its drawn size until it was stored whole reads its picture
    // again, for SetStorageAside.
    std::unique_ptr<DrawnSize> _storedWhole;
};

// A texture that a pass draws into, with its own stencil for masks, and read back to the CPU.
// Sampled linearly, or at the nearest pixel when not `smooth` (a picture drawn back 1:1).
class RenderTexture final : public Texture {
public:
    // Without `stencil`, a pass over it clips by no stencil mask until EnsureStencil adds one: a
    // picture that needs none saves a stencil and depth buffer of its size.
    static Ref<RenderTexture> Create(glm::ivec2 size, bool smooth = true, bool stencil = true) {
        return New<RenderTexture>(size, smooth, stencil);
    }
    explicit RenderTexture(glm::ivec2 size, bool smooth = true, bool stencil = true);
    ~RenderTexture() override;

    bool HasStencil() const noexcept { return _stencil != 0; }
    // Attaches a cleared stencil and depth buffer if it has none.
    void EnsureStencil();
    // Lets the stencil and depth buffer go, with their memory, for an owner that draws into the
    // picture no more for a while (EnsureStencil adds a cleared one again); the pixels stay.
    void DropStencil();

    // Called by the renderer when a pass opens over it.
    void MarkDrawn() noexcept { ContentChanged(); }

    // The drawn pixels (premultiplied, bottom row first).
    Image ReadPixels() const;
    uint32_t NativeFramebuffer() const noexcept { return _framebuffer; }

private:
    void FreeOwnStorage() override;
    uint32_t _framebuffer = 0;
    uint32_t _stencil = 0;
};

// Drops `picture` and, when nothing else holds it, lets its storage go now instead of at the end
// of the frame: a kept picture made again at another size is not held twice meanwhile.
void LetGoAtOnce(Ref<RenderTexture>& picture);

}  // namespace engine
