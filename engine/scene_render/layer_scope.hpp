#pragma once
// The draw scopes that draw their subtree as one picture (DrawingCache, a CanvasGroup fading as
// one) open it the same way.

#include "engine/render/renderer.hpp"
#include "engine/scene_render/draw_context.hpp"

namespace engine {

// Opens `layer` in the pass for the subtree that `context` is to draw: the subtree goes into the
// layer's picture, which the pass draws as one item sorting by `sort` (or the scope's key) at `z`,
// at `alpha`, clipped by the masks of the scopes around it; below, sorting groups and masks belong
// to the picture, whose stencil channels are counted in `maskChannels`. Returns false, changing
// nothing, when another layer is open already: what follows goes into that one.
bool OpenLayerScope(DrawContext& context, CachedLayer& layer, SortKey sort, float z, float alpha, int& maskChannels);

}  // namespace engine
