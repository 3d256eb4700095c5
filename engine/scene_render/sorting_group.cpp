/*
 * Opens a sorting group nested in the current one and makes it current for what lies below; when
 * inactive, the outer group stays in place.
 */
#include "engine/scene_render/sorting_group.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

bool SortingGroup::EnterScope(DrawContext& context) {
    if (!IsActiveAndEnabled()) return true;
    context.group = context.renderer->AddSortingGroup(sort, GetTransform().Position().z, context.group);
    return true;
}

void SortingGroup::Fields(FieldTable<SortingGroup>& t) { t.Add("sort", &SortingGroup::sort); }

}  // namespace engine
