#pragma once
// Keeps what its object and everything below it draw as a picture between frames, and draws that
// picture in their place as one item, sorting as a sorting group would. The picture is drawn again
// only in a frame where something below looks different (see Renderer::BeginCachedLayer), so a
// large part of a screen that stands still costs one picture a frame. Meant for a part whose
// lowest layer covers the screen (a backdrop with the lists over it): the pixels are then those
// drawn without it (see there for the window's surface). Masks and sorting groups work inside as
// outside; masks of outer scopes clip the picture. A cache inside another one draws into the outer
// one's picture. In a world pass the picture sorts by `sort` (authored; a canvas's key overrides
// it), so that a game's backdrop stays behind whatever moves in front of it.

#include "engine/render/renderer.hpp"
#include "engine/scene_render/draw_context.hpp"

namespace engine {

template <class T>
class FieldTable;

class DrawingCache final : public Component, public DrawScope {
public:
    static void Fields(FieldTable<DrawingCache>& t);

    // Where the picture sorts among the pass's other items.
    SortKey sort;
    // For a part in which nothing moves (a game's backdrop): while its picture stands still, the
    // pack pictures it was drawn from let their GPU storage go, and are read again should it be
    // drawn again (CachedLayer::SetLetsPicturesGo).
    bool letsPicturesGo = false;

    // For a part that its picture stands for from now on and that will not change (a page
    // finished under what covers it): the pictures its sprites show let their storage go at once,
    // or the levels they wait with when they were never drawn, as with letsPicturesGo but whether
    // or not the picture was drawn since. Drawn again, they are read again.
    void SetPicturesAside();

    // Times the picture was drawn, for tests and profiling.
    int Redraws() const noexcept { return _redrawsBefore + _layer.Redraws(); }
    // The picture kept now, if any, for tests and profiling: of the size of the box that what it
    // keeps covers.
    const RenderTexture* Picture() const noexcept { return _layer.Picture(); }

    bool EnterScope(DrawContext& context) override;
    void LeaveScope(DrawContext& context) override;

protected:
    // A cache that is not drawn lets its picture go; it is drawn anew when it shows again.
    void OnDisabled() override;

private:
    CachedLayer _layer;
    int _redrawsBefore = 0;  // the redraws of pictures let go
    bool _open = false;
    int _maskChannels = 0;  // the channels masks below took in this frame's picture
};

}  // namespace engine
