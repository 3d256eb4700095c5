/*
 * Sends a transform to a point in a time proportional to the distance, replacing whatever flight
 * the caller's reference still held.
 */
#include "games/elements/puzzle/fly_back.hpp"

#include "engine/tween/transform_tweens.hpp"

namespace games::puzzle {

void FlyBack(engine::Ref<engine::Tween>& flight, engine::Transform& transform, glm::vec3 target, float speed,
             std::function<void()> arrived) {
    if (auto previous = std::move(flight)) previous->Kill();
    flight = {};
    float distance = glm::distance(transform.Position(), target);
    // A zero speed would divide by zero below; it counts as arrival, though the transform stays
    // put.
    if (distance <= 0 || speed <= 0) {
        arrived();
        return;
    }
    auto tween = engine::DoMove(transform, target, distance / speed);
    tween->SetEase(engine::Ease::Linear);
    tween->OnComplete(std::move(arrived));
    flight = tween;
}

}  // namespace games::puzzle
