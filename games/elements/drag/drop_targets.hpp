#pragma once
// The places a dragged thing may be dropped on: the game names each target's object and the area
// around it that takes a drop (a rabbit's wheelbarrow, a character, a slot). The area moves with its
// object. A drop lands on the target whose area holds the drop point, the nearest when areas
// overlap, or on none, and the thing then flies back (FlyBack, Draggable).

#include "engine/scene/scene_object.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace games::drag {

class DropTargets {
public:
    // The area: `size` wide and high, centred `offset` from the object's world position. A target
    // added again takes its new area.
    void Add(engine::SceneObject& target, glm::vec2 size, glm::vec2 offset = glm::vec2(0));
    void Remove(const engine::SceneObject& target);
    void Clear() { _targets.clear(); }

    // The active target whose area holds `point` (z ignored), the nearest by its area's centre;
    // none when no area holds it. A target whose object is gone or inactive takes nothing.
    engine::SceneObject* Under(glm::vec3 point) const;
    // The same for a dropped thing of `size` centred on `point`: the targets its rectangle overlaps.
    engine::SceneObject* Under(glm::vec3 point, glm::vec2 size) const;

    size_t Count() const noexcept { return _targets.size(); }

private:
    struct Target {
        engine::Handle<engine::SceneObject> object;
        glm::vec2 size{0};
        glm::vec2 offset{0};
    };

    std::vector<Target> _targets;
};

}  // namespace games::drag
