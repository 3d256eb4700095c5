#pragma once
// Fades a UI subtree and decides whether it takes touches: alpha multiplies every colour below,
// `interactable` off disables every selectable below, `blocksRaycasts` off lets touches pass
// through to what lies behind. An `ignoreParentGroups` group stops the groups above it counting.
//
// Multiplied into each colour on its own, a fade lets the parts of the subtree that overlap show
// through each other: the hills under a full-screen cover's backdrop. A `fadeAsOne` group instead
// draws its subtree, while its alpha is between 0 and 1, at full alpha into a picture of the pass
// (Renderer::BeginCachedLayer) and fades that picture as one item; it holds the picture only while
// it fades. Inside another such picture (a fading group's, a DrawingCache's) it multiplies as usual.

#include "engine/render/renderer.hpp"
#include "engine/scene_render/draw_context.hpp"

namespace engine {

template <class T>
class FieldTable;

class SceneObject;

class CanvasGroup final : public Component, public DrawScope {
public:
    static void Fields(FieldTable<CanvasGroup>& t);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    bool fadeAsOne = false;

    bool EnterScope(DrawContext& context) override;
    void LeaveScope(DrawContext& context) override;

    // Whether the groups around an object let it be used, and let touches reach it.
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

    // Whether the group holds a picture of its subtree, for tests.
    bool HoldsPicture() const noexcept { return _layer.Picture() != nullptr; }

protected:
    void OnDisabled() override;

private:
    CachedLayer _layer;
    bool _open = false;
    int _maskChannels = 0;  // the channels masks below took in this frame's picture
};

}  // namespace engine
