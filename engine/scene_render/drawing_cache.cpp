#include "engine/scene_render/drawing_cache.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

bool DrawingCache::EnterScope(DrawContext& context) {
    _open = false;
    if (!IsActiveAndEnabled() || !context.drawing) return true;
    DrawSettings settings = context.Settings(sort, MaskInteraction::None, 0xFF);
    if (!context.renderer->BeginCachedLayer(_layer, settings, GetTransform().Position().z)) return true;
    _open = true;
    // Below, groups and masks belong to the picture.
    context.group = NoSortingGroup;
    context.maskInteraction = MaskInteraction::None;
    context.maskChannels = 0xFF;
    _maskChannels = 0;
    context.passMaskChannels = &_maskChannels;
    return true;
}

void DrawingCache::LeaveScope(DrawContext& context) {
    if (!_open) return;
    _open = false;
    context.renderer->EndCachedLayer();
}

void DrawingCache::OnDisabled() {
    _redrawsBefore += _layer.Redraws();
    _layer = CachedLayer{};
}

void DrawingCache::Fields(FieldTable<DrawingCache>& t) { t.Add("sort", &DrawingCache::sort); }

}  // namespace engine
