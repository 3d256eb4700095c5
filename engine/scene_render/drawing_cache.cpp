/*
 * Brackets the drawing of a subtree with a cached layer, opened on entering and ended on leaving;
 * `_open` carries between the two whether this cache opened one.
 */
#include "engine/scene_render/drawing_cache.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene_render/layer_scope.hpp"
#include "engine/scene_render/sprite_renderer.hpp"

namespace engine {

bool DrawingCache::EnterScope(DrawContext& context) {
    _open = false;
    // Still true, so that the subtree is walked: a scope below may switch drawing on.
    if (!IsActiveAndEnabled() || !context.drawing) return true;
    _layer.SetLetsPicturesGo(letsPicturesGo);
    // False when an outer layer is open already; LeaveScope must then not end that one.
    _open = OpenLayerScope(context, _layer, sort, GetTransform().Position().z, 1, _maskChannels);
    return true;
}

void DrawingCache::LeaveScope(DrawContext& context) {
    if (!_open) return;
    _open = false;
    context.renderer->EndCachedLayer();
}

void DrawingCache::OnDisabled() {
    // Added up before the layer is replaced, or Redraws() would lose its count.
    _redrawsBefore += _layer.Redraws();
    _layer = CachedLayer{};
}

void DrawingCache::SetPicturesAside() {
    for (auto* renderer : Owner().GetComponentsInChildren<SpriteRenderer>(true))
        if (renderer->sprite && renderer->sprite->SourceTexture()) renderer->sprite->SourceTexture()->SetStorageAside();
}

void DrawingCache::Fields(FieldTable<DrawingCache>& t) {
    t.Add("sort", &DrawingCache::sort);
    t.Add("letsPicturesGo", &DrawingCache::letsPicturesGo);
}

}  // namespace engine
