#pragma once
// What the render system hands down the scene tree while it draws one pass, and the two kinds of
// component that take part: drawables, which submit items, and draw scopes, which change the
// context for their object and everything below it (sorting groups, canvases, masks, fading).

#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>

namespace engine {

template <class T>
class FieldTable;

class AtlasTexture;
class GlyphAtlas;
class PictureSource;
class RenderSystem;
class SceneCamera;

enum class PassKind {
    Camera,   // a camera's pass: world objects and the canvases that name this camera
    Overlay,  // the screen-space pass, in pixels: overlay canvases only
};

struct DrawContext {
    Renderer* renderer = nullptr;
    RenderSystem* system = nullptr;
    PictureSource* pictures = nullptr;    // may be null: keyed pictures then draw nothing
    const SceneCamera* camera = nullptr;  // null in the overlay pass
    PassKind pass = PassKind::Camera;
    glm::ivec2 targetPixels{0};
    // World units that one target pixel spans, for keeping text edges one pixel soft.
    float worldUnitsPerPixel = 1.0f / PixelsPerUnit;
    // Whether drawables below submit; a scope can switch it on (an overlay canvas in the overlay pass).
    bool drawing = true;
    SortingGroupId group = NoSortingGroup;
    float alpha = 1;  // multiplied into every colour below (canvas groups)
    MaskInteraction maskInteraction = MaskInteraction::None;
    uint8_t maskChannels = 0xFF;
    // A scope's override of the sort key of what lies below it (UI canvases); null keeps each
    // drawable's own key.
    const SortKey* sortOverride = nullptr;
    int nextMaskChannel = 0;  // the next stencil channel a scope may take, without a pass counter
    // The pass's own count of channels taken: contexts are copied into each subtree, and sibling
    // masks must not share a channel, which would show each one's content inside the other.
    int* passMaskChannels = nullptr;

    // The settings a drawable starts from: its key (or the scope's), group and mask state.
    DrawSettings Settings(SortKey own, MaskInteraction interaction, uint8_t channels) const {
        DrawSettings settings;
        settings.sort = sortOverride ? *sortOverride : own;
        settings.group = group;
        if (maskInteraction != MaskInteraction::None) {
            settings.maskInteraction = maskInteraction;
            settings.maskChannels = maskChannels;
        } else {
            settings.maskInteraction = interaction;
            settings.maskChannels = channels;
        }
        return settings;
    }
    // A stencil channel for a mask of this pass; channels are reused after eight.
    int TakeMaskChannel() {
        int& next = passMaskChannels ? *passMaskChannels : nextMaskChannel;
        return next++ % MaskChannelCount;
    }
};

// A component that submits items when its object is drawn.
class Drawable : public Component {
public:
    // Authored: `sort` (layer and order), `maskInteraction` and `maskChannels`.
    static void Fields(FieldTable<Drawable>& t);

    int SortingLayer() const noexcept { return _sort.layer; }
    void SetSortingLayer(int layer) noexcept { _sort.layer = layer; }
    int SortingOrder() const noexcept { return _sort.order; }
    void SetSortingOrder(int order) noexcept { _sort.order = order; }
    SortKey Sort() const noexcept { return _sort; }

    // How it shows against the sprite masks of the pass (when no enclosing scope decides).
    MaskInteraction GetMaskInteraction() const noexcept { return _maskInteraction; }
    // The channels, one bit each, whose masks it shows inside or outside of.
    uint8_t MaskChannels() const noexcept { return _maskChannels; }
    void SetMaskInteraction(MaskInteraction interaction, uint8_t channels = 0xFF) noexcept {
        _maskInteraction = interaction;
        _maskChannels = channels;
    }

    // Submits this frame's items. Called only while active and enabled and inside a drawing scope.
    virtual void Draw(DrawContext& context) = 0;

protected:
    DrawSettings SettingsFor(const DrawContext& context) const {
        return context.Settings(_sort, _maskInteraction, _maskChannels);
    }

private:
    SortKey _sort;
    MaskInteraction _maskInteraction = MaskInteraction::None;
    uint8_t _maskChannels = 0xFF;
};

// A component that changes the context for its object's drawables and its descendants.
class DrawScope {
public:
    virtual ~DrawScope() = default;
    // Adjusts `context` (a copy for this subtree). Returns false to leave the subtree out of the pass.
    virtual bool EnterScope(DrawContext& context) = 0;
    // Called once the subtree was drawn, after an EnterScope that returned true, scopes of one
    // object in the reverse order of entering; `context` is the one the subtree was drawn with.
    virtual void LeaveScope(DrawContext& context) { (void)context; }
};

}  // namespace engine
