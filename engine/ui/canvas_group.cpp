#include "engine/ui/canvas_group.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

bool CanvasGroup::EnterScope(DrawContext& context) {
    if (!IsActiveAndEnabled()) return true;
    context.alpha = (ignoreParentGroups ? 1.0f : context.alpha) * std::clamp(alpha, 0.0f, 1.0f);
    return context.alpha > 0;
}

namespace {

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
}

}  // namespace engine
