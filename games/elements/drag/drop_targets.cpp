/*
 * Finds the object a drop lands on by measuring the drop point against areas stored relative to
 * their objects, so a moved object needs no second Add.
 */
#include "games/elements/drag/drop_targets.hpp"

#include <algorithm>
#include <limits>

namespace games::drag {

void DropTargets::Add(engine::SceneObject& target, glm::vec2 size, glm::vec2 offset) {
    // Keeps one entry per object; the new entry goes to the end of the list.
    Remove(target);
    _targets.push_back({engine::Handle<engine::SceneObject>(&target), size, offset});
}

void DropTargets::Remove(const engine::SceneObject& target) {
    std::erase_if(_targets, [&](const Target& each) { return each.object.TryGet() == &target; });
}

engine::SceneObject* DropTargets::Under(glm::vec3 point) const { return Under(point, glm::vec2(0)); }

engine::SceneObject* DropTargets::Under(glm::vec3 point, glm::vec2 size) const {
    const glm::vec2 at(point);
    engine::SceneObject* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const auto& target : _targets) {
        auto* object = target.object.TryGet();
        if (object == nullptr || object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        const glm::vec2 centre = glm::vec2(object->GetTransform().Position()) + target.offset;
        // Half of both sizes: a target 2 wide and a thing 1.2 wide overlap up to 1.6 between
        // centres, touching edges included.
        const glm::vec2 reach = (target.size + size) / 2.0f;
        const glm::vec2 apart = glm::abs(at - centre);
        if (apart.x > reach.x || apart.y > reach.y) continue;
        const float distance = glm::distance(at, centre);
        // Strictly less, so at equal distances the earlier entry wins.
        if (distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace games::drag
