#pragma once
// What follows the finger along a stroke: the player's pointer, a guide character or the hint
// hand. It is placed on the stroke and, when asked, turns its up direction toward where the stroke
// goes next.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"

#include <glm/vec2.hpp>

namespace games::tracing {

class PointerBehaviour : public engine::Component {
public:
    static void Fields(engine::FieldTable<PointerBehaviour>& t);

    // At `point` (the z kept), turned toward `lookAt` when RotateToPath is set.
    virtual void Move(glm::vec2 point, glm::vec2 lookAt);
    // A derived pointer stops its walk here.
    virtual void StopMove() {}
    // Hidden, at the world origin.
    void ResetPointer();

    engine::SceneObject* View() const { return ViewTransform.TryGet(); }

    engine::Handle<engine::SceneObject> ViewTransform;
    bool RotateToPath = false;

protected:
    void LockAt(glm::vec2 lookAt);
};

}  // namespace games::tracing
