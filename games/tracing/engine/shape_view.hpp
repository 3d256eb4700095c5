#pragma once
// The shape a child traces: its picture, its strokes, and the reveal layer that fills in where the
// child has traced. A transparent copy of the shape's reference pixels is painted opaque along the
// traced part of each stroke (Drawer); a sprite mask over that copy lets the fill picture show
// only where it has been painted (ShapeMask). ShapeViewWithPointsPath adds a row of marker dots
// that pulse along the stroke as a hint.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/sprite_mask.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/paths/shape_path.hpp"
#include "games/tracing/engine/drawer.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::tracing {

class ShapeMask final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ShapeMask>& t);

    // The mask shows `mask`, the fill renderer `fill` stretched over it; the cut-off is one half.
    void Initialize(engine::Ref<engine::Sprite> mask, engine::Ref<engine::Sprite> fill);
    void SetMask(engine::Ref<engine::Sprite> mask);
    void SetFill(engine::Ref<engine::Sprite> fill);
    void SetColor(glm::vec4 color);
    void EnableMask(bool enabled);

    engine::Handle<engine::SpriteRenderer> _fill;
    engine::Handle<engine::SpriteMask> _mask;
};

// A world rectangle.
struct ShapeBounds {
    glm::vec2 Centre{0};
    glm::vec2 Size{0};
    glm::vec2 Min() const { return Centre - Size / 2.0f; }
    glm::vec2 Max() const { return Centre + Size / 2.0f; }
};

class ShapeView : public engine::Component {
public:
    static void Fields(engine::FieldTable<ShapeView>& t);

    // Samples every stroke (500 divisions).
    void InitializePaths();
    // Builds the reveal layer over a transparent copy of the reference, with `fill` to reveal.
    void InitializeTextures(engine::Ref<engine::Sprite> fill);
    // The painter follows stroke `index`.
    void SetPath(int index);
    void Fill(glm::vec2 point);
    // Hidden, mask off, the painted copy back to the reference's pixels.
    virtual void ResetItem();
    void ResetTexture();

    ShapeBounds SpriteBounds();
    void SetDrawingOrder(int order);
    // The stencil channel (0..7) its reveal writes and its fill reads. Masks fill the stencil
    // before anything reads it, whatever their sorting group, so shapes side by side take channels
    // of their own, lest one's fill show through another's traced part. Set before the textures.
    void SetMaskChannel(int channel);
    void SetColor(glm::vec4 color);

    Drawer* GetDrawer() noexcept { return _drawer ? &*_drawer : nullptr; }
    // The reference's pixels: given in code, or read from the authored picture.
    void SetReference(engine::Ref<engine::Sprite> reference) { _shapeTexture2D = std::move(reference); }
    const engine::Ref<engine::Sprite>& Reference() const;

    std::vector<paths::PathData> PathsData;

    engine::AssetRef<engine::Sprite> _shapePicture;
    engine::Handle<ShapeMask> _shapeMask;
    engine::Handle<engine::SceneObject> _viewContainer;
    engine::Handle<engine::SortingGroup> _sortingGroup;

private:
    mutable engine::Ref<engine::Sprite> _shapeTexture2D;
    std::optional<Drawer> _drawer;
    engine::Ref<engine::Texture> _drawableTexture;
    engine::Ref<engine::Sprite> _drawableSprite;
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
};

class ShapeViewWithPointsPath final : public ShapeView {
public:
    static void Fields(engine::FieldTable<ShapeViewWithPointsPath>& t);

    void ResetItem() override;
    // Each dot pulses once, in stroke order; ends with the pulse or with the game.
    engine::Task<> PlayPathAsync();
    engine::Task<> StopPathAsync();

    std::vector<engine::Handle<engine::SceneObject>> _pathPoints;
    float _maxSize = 1.3f;
    float _pulsationTime = 0.3f;

private:
    engine::Ref<engine::Sequence> _pathSequence;
};

}  // namespace games::tracing
