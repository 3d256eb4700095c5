/*
 * Places an object on a stroke and turns it about the z axis until its up direction faces a given
 * point.
 */
#include "games/tracing/engine/pointer_behaviour.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace games::tracing {

void PointerBehaviour::Fields(engine::FieldTable<PointerBehaviour>& t) {
    t.Add("viewTransform", &PointerBehaviour::ViewTransform);
    t.Add("rotateToPath", &PointerBehaviour::RotateToPath);
}

void PointerBehaviour::Move(glm::vec2 point, glm::vec2 lookAt) {
    auto& transform = GetTransform();
    transform.SetPosition({point, transform.Position().z});
    // Comes after the position is set, because LockAt measures the direction from where the object
    // now stands.
    if (RotateToPath) LockAt(lookAt);
}

void PointerBehaviour::ResetPointer() {
    Owner().SetActive(false);
    GetTransform().SetPosition(glm::vec3(0));
}

void PointerBehaviour::LockAt(glm::vec2 lookAt) {
    auto& transform = GetTransform();
    glm::vec2 up(transform.Up());
    glm::vec2 towards = lookAt - glm::vec2(transform.Position());
    float lengths = glm::length(up) * glm::length(towards);
    float angle = 0;
    // Rounding can push the cosine past 1, where acos gives NaN, hence the clamp. A target at the
    // object's own position leaves the angle 0, so nothing turns.
    if (lengths >= 1e-15f) angle = std::acos(std::clamp(glm::dot(up, towards) / lengths, -1.0f, 1.0f)) * 57.29578f;
    if (std::abs(angle) <= 0.001f) return;
    // The sign of the 2D cross product picks the side: up (0, 1) and towards (1, 0) give -1, a
    // clockwise turn.
    float sign = up.x * towards.y - up.y * towards.x >= 0 ? 1.0f : -1.0f;
    glm::quat turn = glm::angleAxis(glm::radians(sign * angle), glm::vec3(0, 0, 1));
    transform.SetRotation(turn * transform.Rotation());
}

}  // namespace games::tracing
