#pragma once
// The root of a UI tree. An overlay canvas is drawn after every camera, in screen pixels (its
// world positions are screen pixels from the bottom left); a camera canvas lies in front of its
// camera, in world units, and sorts among sprites by its sorting layer and order. Either way its
// rectangle is the screen divided by the scale factor (a CanvasScaler's when present), so UI is
// laid out in reference pixels. Everything below sorts in tree order, later on top.
//
// Layout is rebuilt before drawing only when something marked it dirty.

#include "engine/data/enum_table.hpp"
#include "engine/render/draw_batcher.hpp"
#include "engine/scene_render/draw_context.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

template <class T>
class FieldTable;

class SceneCamera;

PELLO_ENUM(CanvasMode, int, Overlay, Camera)

class Canvas final : public Component, public DrawScope {
public:
    static void Fields(FieldTable<Canvas>& t);

    CanvasMode mode = CanvasMode::Overlay;
    // Camera mode: the camera it lies before, and how far in front (world units along +z).
    Handle<SceneCamera> camera;
    float planeDistance = 10;
    SortKey sort;
    // A canvas under another is part of it: it keeps its place in the tree and is not fitted to
    // the screen. With `overrideSorting` it sorts by its own key inside the outer canvas.
    bool overrideSorting = false;
    bool IsNested() const;

    // Screen pixels per canvas unit.
    float ScaleFactor() const noexcept { return _scaleFactor; }
    // The screen size it was last fitted to.
    glm::ivec2 ScreenSize() const noexcept { return _screen; }

    // Fits the canvas to a screen: size, place and scale. The render and event systems call it.
    void Fit(glm::ivec2 screenPixels);
    // Whether an overlay canvas must be fitted again: the screen changed, or something moved or
    // scaled the canvas's object (the screen owns an overlay canvas's place).
    bool NeedsFit(glm::ivec2 screenPixels) const;
    // Rebuilds the layout of the whole canvas when dirty.
    void UpdateLayout();
    void MarkLayoutDirty() noexcept { _layoutDirty = true; }
    // Full rebuilds so far, for tests and profiling.
    int LayoutRebuilds() const noexcept { return _rebuilds; }

    // Screen pixels (bottom left) to this canvas's world space.
    glm::vec3 ScreenToWorld(glm::vec2 pixels) const;

    bool EnterScope(DrawContext& context) override;

protected:
    void OnCreated() override;

private:
    float _scaleFactor = 1;
    glm::ivec2 _screen{0};
    bool _layoutDirty = true;
    int _rebuilds = 0;
    SortKey _drawSort;  // every item under the canvas sorts by this key inside its group
};

// A screen point (pixels from the bottom left) in the local units of a rectangle, through the
// canvas it lies on; the screen point itself when it lies on none.
glm::vec2 ScreenToLocal(const RectTransform& rect, glm::vec2 screen);

// How a canvas's scale factor follows the screen. ScaleWithShorterSide fits the reference's shorter
// side to the screen's height in landscape, and the turned reference whole in portrait: a
// 1280 x 720 reference is 720 units high in landscape at any aspect, and in portrait 720 units wide
// and at least 1280 high (960 x 1280 on a 3:4 screen).
PELLO_ENUM(ScaleMode, int, ConstantPixelSize, ScaleWithScreenSize, ScaleWithShorterSide)

class CanvasScaler final : public Component {
public:
    static void Fields(FieldTable<CanvasScaler>& t);

    ScaleMode mode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // ConstantPixelSize
    glm::vec2 referenceResolution{1280, 720};
    // 0 matches the reference width, 1 the reference height; between, a blend in log space.
    float matchWidthOrHeight = 0.5f;
    // Above 0, the largest factor the screen-following modes give: what is laid out for the
    // reference shrinks on a smaller screen and keeps its pixels on a larger one.
    float largestScale = 0;

    float ScaleFor(glm::ivec2 screenPixels) const;
};

}  // namespace engine
