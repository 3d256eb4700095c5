/*
 * Opens a cached layer under the outer context's sorting and masks, then resets group and masks
 * for what draws inside.
 */
#include "engine/scene_render/layer_scope.hpp"

namespace engine {

bool OpenLayerScope(DrawContext& context, CachedLayer& layer, SortKey sort, float z, float alpha, int& maskChannels) {
    DrawSettings settings = context.Settings(sort, MaskInteraction::None, 0xFF);
    if (!context.renderer->BeginCachedLayer(layer, settings, z, alpha)) return false;
    context.group = NoSortingGroup;
    context.maskInteraction = MaskInteraction::None;
    context.maskChannels = 0xFF;
    maskChannels = 0;
    // The context keeps this address, so the caller's counter must outlive the subtree's drawing.
    context.passMaskChannels = &maskChannels;
    return true;
}

}  // namespace engine
