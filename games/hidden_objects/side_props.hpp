#pragma once
// A location's props at one side of its field (a palm and a radio on the right, a seagull on the
// left), authored for the widest screen. Where the camera's view is too narrow to show them whole
// where they stand, the group slides in along the view's width until they stand `margin` inside its
// edge; where it is wide enough they stay as authored. `extent` spans what they draw, in the
// group's own units about its authored place; the locations leave room for them between the hiding
// spots and the narrowest view's edge.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace games::hidden_objects {

// How far a span from `left` to `right` moves along x to lie inside the view from `viewLeft` to
// `viewRight`: nothing where it lies inside already, nor where it is wider than the view.
float SlideIntoView(float left, float right, float viewLeft, float viewRight);

class SideProps final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SideProps>& t);

    glm::vec2 Extent() const noexcept { return _extent; }
    void SetExtent(glm::vec2 extent) noexcept { _extent = extent; }
    // Places the group for the main camera's view now.
    void Fit();

protected:
    void OnCreated() override;
    void LateUpdate(const engine::FrameTime&) override { Fit(); }

private:
    glm::vec2 _extent{0};
    float _margin = 0.1f;
    glm::vec3 _authored{0};
};

}  // namespace games::hidden_objects
