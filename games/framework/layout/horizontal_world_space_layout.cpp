/*
 * Spaces the active children along the local x axis in child order. The row is recomputed on
 * start, on a spacing change, on request, or each frame if so configured.
 */
#include "games/framework/layout/horizontal_world_space_layout.hpp"

#include "engine/scene/scene_object.hpp"

namespace games {

void HorizontalWorldSpaceLayout::Fields(engine::FieldTable<HorizontalWorldSpaceLayout>& t) {
    t.Add("spacing", &HorizontalWorldSpaceLayout::_spacing);
    t.Add("updateEveryFrame", &HorizontalWorldSpaceLayout::_updateEveryFrame);
}

void HorizontalWorldSpaceLayout::SetSpacing(float spacing) {
    _spacing = spacing;
    UpdateLayout();
}

void HorizontalWorldSpaceLayout::Update(const engine::FrameTime&) {
    if (_updateEveryFrame) UpdateLayout();
}

void HorizontalWorldSpaceLayout::UpdateLayout() {
    int activeCount = 0;
    for (const auto& child : Owner().Children())
        if (child->ActiveSelf()) ++activeCount;
    if (activeCount == 0) return;
    // Three active children with spacing 2 start at -2 and stand at -2, 0 and 2.
    const float start = -_spacing * static_cast<float>(activeCount - 1) * 0.5f;
    int index = 0;
    for (const auto& child : Owner().Children()) {
        if (!child->ActiveSelf()) continue;
        // Overwrites the child's local y and z with 0 too.
        child->GetTransform().SetLocalPosition({start + _spacing * static_cast<float>(index), 0, 0});
        ++index;
    }
}

}  // namespace games
