/*
 * Drags an element by keeping, from the moment the finger goes down, the offset between its
 * position and the pointer, and adding that to each later pointer position.
 */
#include "ui/tools/press_guard.hpp"

#include "engine/scene/transform.hpp"

namespace ui::tools {

void DragableElement::OnPointerDown(engine::PointerEventData& data) {
    PointerDownEntries.Raise(data);
    glm::vec3 position = GetTransform().Position();
    _startOffset = glm::vec2(position) - data.position;
}

void DragableElement::OnDrag(engine::PointerEventData& data) {
    DragEntries.Raise(data);
    GetTransform().SetPosition({data.position.x + _startOffset.x, data.position.y + _startOffset.y, 1});
}

}  // namespace ui::tools
