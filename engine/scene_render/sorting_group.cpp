#include "engine/scene_render/sorting_group.hpp"

#include "engine/scene/transform.hpp"

namespace engine {

bool SortingGroup::EnterScope(DrawContext& context) {
    if (!IsActiveAndEnabled()) return true;
    context.group = context.renderer->AddSortingGroup(sort, GetTransform().Position().z, context.group);
    return true;
}

}  // namespace engine
