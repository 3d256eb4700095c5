#pragma once
// Draws the scenes every frame in the Render phase: each active camera, in ascending depth, into
// the window's surface or its render texture, then one screen pass in pixels for overlay canvases.
// A camera's pass walks the tree from the roots; an object is drawn when it is active and its layer
// is in the camera's mask, and draw scopes on the way (sorting groups, canvases, masks) shape what
// lies below them.

#include "engine/render/renderer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene_render/atlas_texture.hpp"
#include "engine/scene_render/draw_context.hpp"
#include "engine/window/window.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace engine {

class CameraPostEffect;
class SceneObject;

class RenderSystem final : public FrameSystem {
public:
    static constexpr int SystemOrder = 200;  // after tweens and the scenes' late updates

    // Needs the window's drawing context current.
    RenderSystem(Runtime& runtime, Window& window);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem& Current();
    static bool Exists() noexcept;

    Renderer& GetRenderer() noexcept { return *_renderer; }
    Window& GetWindow() noexcept { return _window; }
    glm::ivec2 ScreenSize() const noexcept { return _window.Size(); }

    // Not owned; may be null.
    void SetPictures(PictureSource* pictures) noexcept { _pictures = pictures; }
    PictureSource* Pictures() const noexcept { return _pictures; }

    // Whether a frame ends with Window::Present. Tests that read the screen back turn it off.
    void SetPresents(bool presents) noexcept { _presents = presents; }
    // Whether a frame that is shown is drawn only where it differs from the last one shown, and
    // neither drawn nor shown when nothing differs (on by default; only frames that are shown).
    // Where the window's surface holds an older frame (Window::BufferAge), the boxes drawn since
    // are drawn too; where it tells nothing, the whole frame. Movers apart are drawn in boxes apart
    // (ScreenBoxes).
    void SetDrawsChangesOnly(bool changesOnly) noexcept { _changesOnly = changesOnly; }
    // Whether the app's text reads from the right: UI images then draw the pictures that mirror in
    // a right-to-left language (Sprite::MirrorsRightToLeft) mirrored.
    void SetRightToLeft(bool rightToLeft) noexcept { _rightToLeft = rightToLeft; }
    bool RightToLeft() const noexcept { return _rightToLeft; }
    // Shown where no camera draws to the screen.
    glm::vec4 backgroundColor{0, 0, 0, 1};

    // The active cameras, in drawing order.
    std::vector<SceneCamera*> Cameras() const;

    // Draws everything now, as the Render phase does.
    void Render() override;

    // Counts of the last frame drawn, over all passes.
    const RenderStats& LastFrameStats() const noexcept { return _lastStats; }
    // Frames drawn since this system was made; a frame skipped (minimised, no scenes, or shown
    // without a change) is not counted.
    int64_t FramesDrawn() const noexcept { return _framesDrawn; }
    // Of those, the frames shown that were drawn in part, and the pixels drawn in all frames shown.
    int64_t FramesDrawnInPart() const noexcept { return _framesInPart; }
    int64_t PixelsDrawn() const noexcept { return _pixelsDrawn; }

    // The texture of a glyph atlas, kept in step with it.
    AtlasTexture& AtlasFor(GlyphAtlas& atlas);
    // A buffer drawables may fill and submit within one Draw.
    std::vector<TexturedQuad>& QuadScratch() noexcept { return _quads; }

private:
    void Walk(SceneObject& object, DrawContext context);
    // The boxes of the window's surface to draw in a frame that changed within the boxes `changed`
    // (none: anywhere), as the surface's age asks; none: all of it.
    std::vector<glm::ivec4> BoxesToDraw(const std::vector<glm::ivec4>& changed);
    static std::vector<CameraPostEffect*> PostEffectsOf(const SceneCamera& camera);
    // The picture an effect reads: two slots, used in turn along a camera's effects.
    RenderTexture& EffectPicture(size_t slot, glm::ivec2 pixels);

    Runtime& _runtime;
    Window& _window;
    Ref<Renderer> _renderer;
    PictureSource* _pictures = nullptr;
    bool _presents = true;
    bool _changesOnly = true;
    bool _rightToLeft = false;
    // The boxes drawn in the last frames shown, the latest first (none: the whole surface), and the
    // surface's size then.
    std::vector<std::vector<glm::ivec4>> _drawnBoxes;
    glm::ivec2 _drawnSize{0};
    int64_t _framesInPart = 0;
    int64_t _pixelsDrawn = 0;
    RenderStats _lastStats;
    int64_t _framesDrawn = 0;
    std::map<const GlyphAtlas*, std::pair<Handle<GlyphAtlas>, AtlasTexture>> _atlases;
    std::vector<TexturedQuad> _quads;
    std::vector<Ref<RenderTexture>> _effectPictures;
    RenderSystem* _previous;
};

}  // namespace engine
