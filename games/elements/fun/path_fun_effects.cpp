/*
 * Carries a target along a path inside a coroutine. PlayAsync passes a shared pointer to the
 * effect into a static Play, whose frame then keeps the effect alive across its awaits. Play runs
 * the base effect's part first, builds the tween, adds the turning if asked for, waits for the
 * tween and then raises Completed. One effect gives the tween a list of points, the other moves
 * the target itself from a progress value.
 */
#include "games/elements/fun/path_fun_effects.hpp"

#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <cmath>
#include <stdexcept>

namespace games::fun {

void MoveAlongPathFunEffect::Fields(engine::FieldTable<MoveAlongPathFunEffect>& t) {
    t.Add("pathCreator", &MoveAlongPathFunEffect::PathCreator).Required();
    t.Add("timeToMove", &MoveAlongPathFunEffect::TimeToMove);
    t.Add("transform", &MoveAlongPathFunEffect::Target).Required();
    t.Add("rotateTowardsPath", &MoveAlongPathFunEffect::RotateTowardsPath);
    t.Add("rotationOffset", &MoveAlongPathFunEffect::RotationOffset);
}

engine::Task<> MoveAlongPathFunEffect::PlayAsync() { return Play(Self<MoveAlongPathFunEffect>()); }

engine::Task<> MoveAlongPathFunEffect::Play(std::shared_ptr<MoveAlongPathFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    const auto& stored = self->PathCreator->_path.Points();
    // Tested before front() below, which is undefined on an empty vector.
    if (stored.empty())
        throw std::invalid_argument("the path creator of " + self->Target->Name() + "'s path move holds no point");
    std::vector<glm::vec3> waypoints;
    waypoints.reserve(stored.size());
    for (const glm::vec2 point : stored) waypoints.emplace_back(point, 0);
    auto& transform = self->Target->GetTransform();
    // Puts the target on the path at once, so the move does not begin with a stretch from wherever
    // it stood. It has to come before the vector is moved into the tween.
    transform.SetPosition(waypoints.front());
    auto tween = engine::DoPath(transform, std::move(waypoints), self->TimeToMove, engine::PathType::Linear);
    if (self->RotateTowardsPath) TurnTowardsTravel(*tween, self->Target, self->RotationOffset);
    co_await self->AwaitOwnTween(tween);
    self->Completed.Raise();
}

void MoveAlongBezierPathFunEffect::Fields(engine::FieldTable<MoveAlongBezierPathFunEffect>& t) {
    t.Add("path", &MoveAlongBezierPathFunEffect::Path).Required();
    t.Add("timeToMove", &MoveAlongBezierPathFunEffect::TimeToMove);
    t.Add("transform", &MoveAlongBezierPathFunEffect::Target).Required();
    t.Add("ease", &MoveAlongBezierPathFunEffect::EaseKind);
    t.Add("rotateTowardsPath", &MoveAlongBezierPathFunEffect::RotateTowardsPath);
    t.Add("rotationOffset", &MoveAlongBezierPathFunEffect::RotationOffset);
}

// The tween is stopped while the effect is still whole, before the base disposes of its part.
void MoveAlongBezierPathFunEffect::Dispose() {
    KillTween();
    BaseFunEffect::Dispose();
}

engine::Task<> MoveAlongBezierPathFunEffect::PlayAsync() { return Play(Self<MoveAlongBezierPathFunEffect>()); }

engine::Task<> MoveAlongBezierPathFunEffect::Play(std::shared_ptr<MoveAlongBezierPathFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    // Ends the tween of an earlier play, or two tweens would set the target's position in turn.
    self->KillTween();
    engine::Handle<paths::BezierPath> path = self->Path;
    engine::Handle<engine::SceneObject> target = self->Target;
    path.Get();
    target.Get();  // both are checked before the tween starts
    // Shared by the getter and the setter, so the value lives as long as the tween holds either of
    // them.
    auto progress = std::make_shared<float>(0.0f);
    auto tween =
        engine::Tween::To([progress] { return *progress; },
                          [progress, path, target](float t) {
                              *progress = t;
                              // Path and target are looked up on each step because either may go
                              // away during the move; the step then changes nothing.
                              auto* curve = path.TryGet();
                              auto* object = target.TryGet();
                              if (curve == nullptr || object == nullptr) return;
                              object->GetTransform().SetPosition(glm::vec3(curve->GetPointConstantSpeed(t), 0));
                          },
                          1.0f, self->TimeToMove);
    // The ease shapes t, not the path: with a linear ease, half of TimeToMove gives t 0.5, the
    // middle of the path by length.
    tween->SetTarget(engine::Handle<engine::Object>(target)).SetEase(self->EaseKind);
    if (self->RotateTowardsPath) TurnTowardsTravel(*tween, target, self->RotationOffset);
    co_await self->AwaitOwnTween(tween, false);
    self->Completed.Raise();
}

}  // namespace games::fun
