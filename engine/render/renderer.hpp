#pragma once
// Draws passes: a camera over the window's surface or a render texture. Items submitted in a pass
// are sorted and merged by a DrawBatcher (see there for the order and the masks) and drawn at End,
// with premultiplied blending. Nothing is culled: mirrored and back-turned geometry draws as it
// faces. Textures are kept alive until End.

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_batcher.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/sprite_mesh.hpp"
#include "engine/render/texture.hpp"

#include <glm/mat4x4.hpp>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct RenderStats {
    int drawCalls = 0;  // every draw call, masks included
    int batches = 0;    // merged runs of coloured items
    int cleared = 0;    // of those, backdrops of one colour cleared to rather than drawn
    int copied = 0;     // of those, kept pictures over the whole target copied rather than drawn
    int items = 0;
    int vertices = 0;
    int passes = 0;
    int cachedLayers = 0;          // kept pictures drawn into passes
    int cachedLayersRedrawn = 0;   // of those, the ones whose picture was drawn again
    int cachedLayersStraight = 0;  // of those, the ones drawn straight into the pass instead
    // GPU memory of all textures alive, in MiB.
    static double TextureMiB() noexcept;
};

// A picture kept between frames of what one part of a pass draws (Renderer::BeginCachedLayer),
// with what it was drawn from, so that the next frame draws it again only when that changed.
class CachedLayer final {
public:
    // The kept picture, once drawn and until the renderer lets it go: of the size of the box of
    // pixels that what was submitted covers (masks apart, which light no pixel), its bottom-left
    // pixel on the target's `Origin()`.
    const RenderTexture* Picture() const noexcept {
        const RenderTexture* picture = _picture.handle.TryGet();
        return picture && !picture->StorageFreed() ? picture : nullptr;
    }
    glm::ivec2 Origin() const noexcept { return _origin; }
    // A fading layer whose lowest item is one opaque colour over the whole target has instead the
    // boxes that what lies over that colour covers side by side in its picture (see
    // Renderer::BeginCachedLayer): how many.
    size_t PartCount() const noexcept { return _parts.size(); }
    // How many times its picture was drawn.
    int Redraws() const noexcept { return _redraws; }
    // For a part that stands still (a backdrop): in a frame that draws its picture as it was, the
    // pictures it was drawn from that can be read again let their GPU storage go until the picture
    // is drawn again (Texture::SetStorageAside). Only the picture whole: a layer kept in parts
    // keeps its textures.
    void SetLetsPicturesGo(bool lets) noexcept { _letsPicturesGo = lets; }

private:
    friend class Renderer;
    // What a batch was drawn with: its textures by serial and content version.
    struct BatchKey {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        uint64_t texture = 0;
        uint64_t version = 0;
        Material material;
        int writesMask = -1;
        MaskInteraction interaction = MaskInteraction::None;
        uint8_t channels = 0;
        float alphaCutoff = -1;
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
    };
    // The renderer owns the picture (see Renderer::LetUnusedPicturesGo); a layer that goes, or is
    // given another's place, lets it go at once, and its storage with it unless a held pass reads
    // it.
    struct Owned {
        Handle<RenderTexture> handle;
        Owned() = default;
        Owned(Owned&& other) noexcept : handle(std::move(other.handle)) {}
        Owned& operator=(Owned&& other) noexcept;
        ~Owned();
    };
    Owned _picture;
    glm::ivec2 _origin{0};
    // A box on the target, and where it lies in the picture.
    struct Part {
        glm::ivec2 origin{0}, size{0}, at{0};
        friend bool operator==(const Part&, const Part&) = default;
    };
    std::vector<Part> _parts;
    glm::ivec2 _targetSize{0};  // of the pass it was drawn for
    bool _drawn = false;
    Camera _camera;
    double _time = 0;
    std::vector<BatchVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<BatchKey> _batches;
    int _redraws = 0;
    bool _changedLastTime = false;  // what was submitted differed from the time before
    bool _pictureStale = false;     // drawn straight since its picture was last drawn
    bool _letsPicturesGo = false;
    bool _letGoUnderCover = false;  // its picture went as it changed under a cover, and it has none yet
    uint64_t _pass = 0;             // the pass it was last drawn in, by the order passes open
};

class Renderer final : public Object {
public:
    // Needs the drawing context current; throws otherwise, or when a shader fails to build.
    Renderer();
    ~Renderer() override;

    // Seconds on the frame clock, for moving materials (shine, wave).
    void SetTime(double seconds) noexcept { _time = seconds; }

    // Off: passes are sorted and merged on the CPU as usual, and nothing reaches the GPU. For
    // measuring the CPU's share of a frame.
    void SetSubmitting(bool submitting) noexcept { _submitting = submitting; }

    // Opens a pass over the window's surface of `size` pixels, or over a render texture. Clears the
    // colour when given one, and always the masks.
    void BeginScreen(glm::ivec2 size, const Camera& camera, std::optional<glm::vec4> clear = std::nullopt);
    void Begin(RenderTexture& target, const Camera& camera, std::optional<glm::vec4> clear = std::nullopt);
    // Sorts, merges and draws what was submitted, and closes the pass.
    void End();

    // A group for this pass; its z is its distance as an item's.
    SortingGroupId AddSortingGroup(SortKey key, float z = 0, SortingGroupId parent = NoSortingGroup);

    // Throws when drawing the pass's own render texture into itself.
    void Draw(std::span<const Vertex> vertices, std::span<const uint32_t> indices, const glm::mat4& model,
              const DrawSettings& settings);
    void Draw(const Mesh& mesh, const glm::mat4& model, const DrawSettings& settings) {
        Draw(mesh.vertices, mesh.indices, model, settings);
    }
    // Textured rectangles, such as a line of glyphs from one atlas.
    void DrawQuads(std::span<const TexturedQuad> quads, const glm::mat4& model, const DrawSettings& settings);
    // A sprite with its own texture (the settings' texture is ignored).
    void DrawSprite(const Sprite& sprite, const SpriteStyle& style, const glm::mat4& model, DrawSettings settings);
    // Sends a sprite's texture to the GPU before its first draw (under a cover, so that the frame
    // that shows it does not send it), as drawn with `style` and `model` through `camera` into a
    // target of `target` pixels: a texture that follows its drawn size stores the levels that draw
    // needs, as it would at the draw itself, rather than every level. Drawn larger later, it is read
    // again as after any first draw.
    static void SendSpriteAhead(const Sprite& sprite, const SpriteStyle& style, const Material& material,
                                const glm::mat4& model, const Camera& camera, glm::ivec2 target);

    // Opens a cached layer inside the open pass: what is submitted until EndCachedLayer is drawn,
    // seen by the pass's camera, into the layer's picture of the box of target pixels it covers,
    // and the picture is drawn into the pass over that box as one item with `settings` (their
    // texture is the picture) at `z`, sorting as one item the way a sorting group does. A box of
    // another size makes a new picture; a layer that covers nothing has none. The picture is drawn again
    // only when what was submitted differs from what it was drawn from: geometry, colours,
    // textures and their contents, materials, masks, the camera and the box, and the time for
    // moving materials. A layer that changes again the next time, while it moves, is drawn
    // straight into the pass in its picture's place instead, when it is drawn at full alpha, is
    // masked by nothing outside and masks nothing inside; its picture is drawn again once it
    // stands still. Such a layer that changes in a pass over the window's surface which the next pass
    // hides whole lets its picture go, and is drawn straight until a frame shows it
    // (engine/render/held_passes.hpp). Items laid among the others or taken off, the rest in the same
    // order, have the picture drawn again only where they lie or lay. Where the layer's lowest item is
    // opaque over the whole target the pass's pixels are those of the layer drawn straight into it (on a
    // window's surface, which the software rasterizer interpolates a little differently from a texture, a
    // few edge pixels may be a shade apart); elsewhere they may differ by rounding. The picture is drawn
    // at `alpha`, as one item, so that what overlaps inside it does not show through itself: a layer
    // that fades (a cover's landscape) is drawn into its picture once, and each frame of the fade
    // shows the picture at that frame's alpha, drawing it again only where its content changed. A
    // layer drawn at less than full alpha whose lowest item is one opaque quad of one colour over the
    // whole target from the white picture (a cover's sky) and whose other items lie in a few boxes
    // apart, together well under the target, holds those boxes alone, side by side in one picture: the
    // colour at `alpha` is drawn around them, the same pixels but for rounding. Returns false, opening
    // nothing, when a layer is open already: what follows goes into that one.
    bool BeginCachedLayer(CachedLayer& layer, DrawSettings settings, float z = 0, float alpha = 1);
    void EndCachedLayer();
    // Once a frame: lets go the pictures of the cached layers that no pass drew since the last
    // call, so that a layer whose holder stops drawing it (hidden, or below something hidden)
    // holds no picture. A layer drawn again gets a new one. The pictures kept that were not drawn
    // again since the last call let their stencils go.
    void LetUnusedPicturesGo();

    // The window surface's pixels (premultiplied, bottom row first).
    Image ReadScreen(glm::ivec2 size) const;
    // How many of its shader programs it has linked: each is linked the first time it draws with it.
    int LinkedPrograms() const noexcept;
    // The programs it has linked so far, one bit each: what LetProgramsGo keeps.
    uint32_t LinkedProgramSet() const noexcept;
    // Deletes the programs of materials linked since `kept` was taken that neither of the last two
    // passes over the window's surface drew with (the plain pictures' stays); each is linked
    // again when next drawn with. For a part of the app gone with the programs it alone drew with
    // (a game left, under the cover): the driver holds some hundreds of KiB for each, with the
    // code it built to run it. The default program, which fills, overlays and cut-offs draw with,
    // goes too, linked before `kept` or not, once the last two passes over the window's surface
    // did not draw with it, from this call or a later frame's LetUnusedPicturesGo; until it is
    // linked again, a see-through layer of one colour is blended rather than mixed into the items
    // beneath it, which would take it.
    void LetProgramsGo(uint32_t kept);
    // Links the default program now, unless it is linked, and lets the compiler's tables go at once:
    // for a part of the app that begins under a cover and whose frames draw with it (a game's tints,
    // fills and cut-offs), so that the frame of play that first shows one does not build it, some 5 ms
    // under software GL. A call to LetProgramsGo still to be carried out is called off. Over a
    // window's surface without a stencil, what its masks are drawn with is made ready too
    // (PrepareScreenMasks), once until LetProgramsGo.
    void LinkDefaultProgram();
    // Asks for LinkDefaultProgram at the main thread's first wait for the loader's threads
    // (WhileWaiting), or at the call to it, whichever comes first: for a part of the app about to be
    // loaded under a cover, whose load waits for its pictures while the driver's code for its masks,
    // some 50 ms of the main thread under software GL, could be built.
    void LinkDefaultProgramSoon() noexcept;
    // For the main thread about to wait for the loader's threads: does what was asked for soon, and
    // has the driver make ready its copy of a kept picture onto the window's surface where no pass
    // over the surface has yet (the app's first frame draws nothing, and where its splash is not
    // drawn the menu's first frame would build it, some 25 ms under software GL). That copy writes a
    // pixel of the surface: the next frame over it is drawn whole.
    void WhileWaiting();
    // Waits until the GPU has carried out everything submitted so far, for timing whole frames.
    void Finish() const;

    // A frame over the window's surface drawn only where it differs from the last one drawn so.
    // From BeginScreenFrame, the passes over the window's surface are held until EndScreenFrame (as
    // HoldScreenPasses holds them, which must be on), each compared with the same pass of the last
    // frame as a kept picture's submissions are (BeginCachedLayer): ScreenFrameChange then tells
    // whether any pixel can differ, and where the same items were drawn in the same order, or a few
    // added or taken away, the boxes of pixels that can, a few that do not overlap (x, y, width,
    // height from the bottom left, as ScreenBoxes joins the changed triangles' boxes; none:
    // anywhere). EndScreenFrame draws the passes within the boxes `within`, each pixel once (none:
    // whole), or, with `draw` false, not at all, the surface keeping the last frame's pixels. A pass
    // drawn before the frame's end (a render texture opened, a texture a held pass reads sent
    // again, the screen read) is drawn whole, and the rest of the frame with it.
    struct ScreenChange {
        bool changed = true;
        std::vector<glm::ivec4> boxes;
    };
    void BeginScreenFrame();
    ScreenChange ScreenFrameChange();
    void EndScreenFrame(bool draw, std::span<const glm::ivec4> within = {});

    // Counts since the last ResetStats.
    const RenderStats& Stats() const noexcept { return _stats; }
    void ResetStats() noexcept { _stats = {}; }

    struct Gpu;  // shaders, buffers; private to renderer.cpp

private:
    void Open(uint32_t framebuffer, glm::ivec2 size, const Camera& camera, std::optional<glm::vec4> clear);
    DrawBatcher& Batcher() noexcept { return _layer ? _layerBatcher : _batcher; }
    std::vector<Ref<Texture>>& TexturesInUse() noexcept { return _layer ? _layerTextures : _texturesInUse; }
    // Whether the open layer's submissions differ from what its picture was drawn from; takes
    // them as its record when they do.
    bool LayerChanged();
    // Sends what the open layer's textures have to send before they are compared.
    void UploadLayerTextures();
    // Draws the open layer, built, as pictures of the boxes over its backdrop of one colour, with
    // that colour around them, when it is such a layer (see BeginCachedLayer); false otherwise,
    // changing nothing.
    bool DrawLayerInParts();
    // Draws the open layer, built, as its one colour at the layer's alpha over the whole target,
    // when it is all of one colour; false otherwise, changing nothing.
    bool DrawLayerAsColour(CachedLayer& layer);
    // Draws the open layer, built, as its kept picture: made or drawn again when it changed, or, while
    // it moves, its submissions straight in the picture's place.
    void DrawLayerPicture(CachedLayer& layer);
    // A cached layer left without a picture, keeping its count of redraws.
    static void ForgetPicture(CachedLayer& layer);
    // Draws a built batcher's items into the framebuffer, over the pass's target size and camera.
    // `stencilWhenMasked` (a cached layer's picture) gets a stencil once a mask is drawn into it:
    // masks that a scissor box serves alone need none. A framebuffer that holds only part of the
    // target has its bottom-left pixel on the target's `origin`.
    void Submit(const DrawBatcher& batcher, std::span<const Ref<Texture>> textures, uint32_t framebuffer,
                RenderTexture* stencilWhenMasked = nullptr, glm::ivec2 origin = glm::ivec2(0));
    struct MaskBoxes;  // the masks that scissor boxes serve; private to renderer.cpp
    // Draws a mask and what it clips into a small stand-in for the window's surface, with copies
    // between them, so that the driver builds its code for the stand-in's states under a game's
    // cover.
    void PrepareScreenMasks();
    // Plans and sends a built batcher's batches from `first` up to `last`, within the GPU's clip
    // when it has one.
    void SendPlanned(const DrawBatcher& batcher, const MaskBoxes& masks, std::optional<size_t> cover,
                     const glm::mat4& viewProjection, glm::ivec2 origin, uint32_t framebuffer, size_t first,
                     size_t last);
    // What Submit sends of each batch from `first` up to `last`, and how, worked out before anything
    // is: into the GPU's list.
    void PlanSubmission(const DrawBatcher& batcher, const MaskBoxes& masks, std::optional<size_t> cover,
                        const glm::mat4& viewProjection, glm::ivec2 origin, size_t first, size_t last);
    // Every program the planned batches draw with is linked first, and the compiler's tables go
    // before the first draw: the driver builds each program's code at its first draw, and the first
    // frame of a scene sends its pictures then, which would otherwise lie in memory beside the tables.
    void LinkPlannedPrograms(const DrawBatcher& batcher);

    // A changing cached layer's submissions, drawn in its picture's place (see BeginCachedLayer).
    struct StraightLayer {
        const Texture* picture = nullptr;  // its picture, or the stand-in
        Ref<Texture> standIn;              // for a layer without a picture, made once
        CachedLayer* layer = nullptr;      // none once it lets its picture go
        DrawBatcher batcher;
        std::vector<Ref<Texture>> textures;
    };
    // Draws the quad of a cached layer's picture over its box in the pass; when `straight`, it stands
    // for the layer's submissions, and the straight layer it takes (its picture set) comes back.
    StraightLayer* DrawPictureQuad(CachedLayer& layer, RenderTexture* picture, glm::ivec2 origin, glm::ivec2 size,
                                   glm::u8vec4 color, bool straight);
    // Draws a cached layer's picture, over its box at `origin`, again where its items changed, or has
    // it drawn with the next pass when passes over the screen are held; `goesWhenHidden` lets it go should a cover hide
    // it.
    void RedrawPicture(CachedLayer& layer, RenderTexture& picture, glm::ivec2 origin, glm::ivec2 size, bool fits,
                       bool changed, bool goesWhenHidden);
    // The straight layer whose picture (or stand-in) this is, if any.
    const StraightLayer* StraightLayerOf(const Texture* picture) const;
    // Draws a straight layer's batches at the point of the pass where its picture would be.
    void DrawStraight(const StraightLayer& layer, uint32_t framebuffer, const glm::mat4& viewProjection);
    // The kept pictures not drawn again since the last call let their stencils go.
    void LetIdleStencilsGo();
    // Draws a cached layer's picture again from its built items, whole or in `part` (a box of its
    // own pixels: x, y, width, height), through the pass's camera; `layer`, if it still owns the
    // picture, is no longer stale.
    void RedrawKept(CachedLayer* layer, RenderTexture& picture, const DrawBatcher& batcher,
                    std::span<const Ref<Texture>> textures, glm::ivec2 origin, std::optional<glm::ivec4> part);
    // Draws the open pass's kept pictures that wait to be drawn again (see EndCachedLayer).
    void DrawPendingRedraws();
    // Compares the pass over the window's surface in the renderer's hands with the same pass of the
    // last frame (BeginScreenFrame), and keeps its record; `shows` false (a pass hidden by the next)
    // counts no change of it.
    void CompareScreenPass(bool shows);
    // Compares the pass held so, when one is and it is not compared yet.
    void CompareHeldPass(bool shows);
    // Draws the frame's passes held before the last one, in order.
    void SubmitFrameHeld();

    std::unique_ptr<Gpu> _gpu;
    Ref<Texture> _white;
    bool _open = false;
    bool _submitting = true;
    glm::ivec2 _targetSize{0};
    const Texture* _target = nullptr;  // the render texture being drawn into, if any
    Camera _camera;
    double _time = 0;
    DrawBatcher _batcher;
    std::vector<Ref<Texture>> _texturesInUse;
    CachedLayer* _layer = nullptr;  // the layer open, if any
    // How the open layer's picture is drawn into the pass, once its box is known at its end.
    DrawSettings _layerSettings;
    float _layerZ = 0;
    float _layerAlpha = 1;
    DrawBatcher _layerBatcher;
    std::vector<Ref<Texture>> _layerTextures;
    std::vector<StraightLayer> _straight;  // the first _straightCount are this pass's
    size_t _straightCount = 0;
    Mesh _scratch;
    RenderStats _stats;
};

}  // namespace engine
