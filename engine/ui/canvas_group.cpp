/*
 * Fades a subtree and answers whether the groups above an object let it take input. EnterScope
 * either passes a multiplied alpha down or opens a cached layer that fades as one picture, and
 * LeaveScope closes that layer. _open carries the choice between the two calls, so they must come
 * in pairs.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/layer_scope.hpp"

namespace engine {

bool CanvasGroup::EnterScope(DrawContext& context) {
    _open = false;
    if (!IsActiveAndEnabled()) return true;
    // A group at 0.5 inside another at 0.5 draws at 0.25, or at 0.5 with ignoreParentGroups.
    float faded = (ignoreParentGroups ? 1.0f : context.alpha) * std::clamp(alpha, 0.0f, 1.0f);
    bool fading = fadeAsOne && context.drawing && faded > 0 && faded < 1;
    _open = fading && OpenLayerScope(context, _layer, {}, GetTransform().Position().z, faded, _maskChannels);
    if (!_open) {
        // Standing still at 0 or 1, or drawn into an outer picture: a picture would be waste.
        if (_layer.Picture()) _layer = CachedLayer{};
        context.alpha = faded;
        return faded > 0;
    }
    // Below, the picture is drawn at full alpha.
    context.alpha = 1;
    return true;
}

void CanvasGroup::LeaveScope(DrawContext& context) {
    // Only a layer this group opened may be ended here.
    if (!_open) return;
    _open = false;
    context.renderer->EndCachedLayer();
}

void CanvasGroup::OnDisabled() { _layer = CachedLayer{}; }

namespace {

// Tests enabled groups from the object upwards and stops at the first refusal. A group with
// ignoreParentGroups is still tested itself, then ends the walk. With no groups the answer is
// true.
template <class F>
bool AllGroups(const SceneObject& object, F&& test) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            if (!test(*group)) return false;
            if (group->ignoreParentGroups) return true;
        }
    return true;
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

void CanvasGroup::Fields(FieldTable<CanvasGroup>& t) {
    t.Add("alpha", &CanvasGroup::alpha);
    t.Add("interactable", &CanvasGroup::interactable);
    t.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    t.Add("fadeAsOne", &CanvasGroup::fadeAsOne);
}

}  // namespace engine
