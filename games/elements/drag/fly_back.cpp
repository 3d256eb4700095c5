/*
 * Starts a tween to the target and leaves it in the caller's reference, after killing the flight
 * already there, whose callback then does not run.
 */
#include "games/elements/drag/fly_back.hpp"

#include "engine/tween/transform_tweens.hpp"

namespace games::drag {

void FlyBack(engine::Ref<engine::Tween>& flight, engine::Transform& transform, glm::vec3 target, float speed,
             std::function<void()> arrived) {
    if (auto previous = std::move(flight)) previous->Kill();
    flight = {};
    float distance = glm::distance(transform.Position(), target);
    if (distance <= 0 || speed <= 0) {
        // The reference is already empty and is not touched again, so `arrived` can start a new
        // flight in it.
        arrived();
        return;
    }
    // 4 units at speed 8 take 0.5 seconds; the check above rules out dividing by 0.
    auto tween = engine::DoMove(transform, target, distance / speed);
    tween->SetEase(engine::Ease::Linear);
    tween->OnComplete(std::move(arrived));
    flight = tween;
}

void FlyBackOver(engine::Ref<engine::Tween>& flight, engine::Transform& transform, glm::vec3 target, float seconds,
                 std::function<void()> arrived) {
    if (auto previous = std::move(flight)) previous->Kill();
    flight = {};
    if (seconds <= 0 || transform.Position() == target) {
        // Set before `arrived`, which then finds the transform on its target.
        transform.SetPosition(target);
        arrived();
        return;
    }
    auto tween = engine::DoMove(transform, target, seconds);
    tween->OnComplete(std::move(arrived));
    flight = tween;
}

}  // namespace games::drag
