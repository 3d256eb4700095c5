#pragma once
// An axis-aligned world rectangle around its object: the area where a dropped or dragged piece
// counts as over a slot. It is computed when the area is set or prepared and does not follow later
// moves of the object. The left and bottom edges are inside, the right and top edges outside.

#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

namespace games::layout {

class SelectionRect final : public engine::Component {
public:
    // Size and centre offset in the object's local units. Sets the object's local scale to one,
    // then prepares the area.
    void SetSelectionArea(glm::vec2 size, glm::vec2 offset);
    // Computes the world rectangle from the object's position and the absolute x and y of its
    // local scale.
    void PrepareSelectionArea();

    // The rectangle's centre, z 0.
    glm::vec3 Position() const;
    // z is ignored.
    bool IsPointInSelectionArea(glm::vec3 point) const;

    glm::vec2 Minimum() const noexcept { return _minimum; }
    glm::vec2 Size() const noexcept { return _size; }

private:
    glm::vec2 _selectionAreaOffset{0, 0};
    glm::vec2 _selectionAreaSize{0, 0};
    glm::vec2 _minimum{0, 0};
    glm::vec2 _size{0, 0};
};

}  // namespace games::layout
