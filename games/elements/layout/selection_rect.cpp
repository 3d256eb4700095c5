/*
 * Caches a world rectangle as its lower-left corner and size, so the queries read no transform.
 */
#include "games/elements/layout/selection_rect.hpp"

#include "engine/scene/transform.hpp"

#include <cmath>

namespace games::layout {

void SelectionRect::SetSelectionArea(glm::vec2 size, glm::vec2 offset) {
    GetTransform().SetLocalScale({1, 1, 1});
    _selectionAreaSize = size;
    _selectionAreaOffset = offset;
    PrepareSelectionArea();
}

void SelectionRect::PrepareSelectionArea() {
    const auto& transform = GetTransform();
    // A mirrored scale such as -2 must still give a positive size, or no point could pass the
    // containment test.
    glm::vec2 scale{std::abs(transform.LocalScale().x), std::abs(transform.LocalScale().y)};
    _size = _selectionAreaSize * scale;
    glm::vec2 position(transform.Position());
    // At scale one, position (2, 1), size (2, 1) and offset (0.5, 0) give (1.5, 0.5).
    _minimum = position + _selectionAreaOffset * scale - _size / 2.0f;
}

glm::vec3 SelectionRect::Position() const {
    glm::vec2 centre = _minimum + _size / 2.0f;
    return {centre, 0};
}

bool SelectionRect::IsPointInSelectionArea(glm::vec3 point) const {
    return _minimum.x <= point.x && point.x < _minimum.x + _size.x && _minimum.y <= point.y &&
           point.y < _minimum.y + _size.y;
}

}  // namespace games::layout
