#include "games/elements/fun/path_fun_effects.hpp"

#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <cmath>
#include <stdexcept>

namespace games::fun {

namespace {

// Square of the move, in world units, below which a step does not turn the transform.
constexpr float TurnStepSquared = 0.01f;

engine::Task<> AwaitTween(engine::Ref<engine::Tween> tween) { co_await tween; }

void Kill(const engine::Ref<engine::Tweener>& tween) {
    if (tween) foundation::TweenExtensions::KillIfPlaying(engine::Ref<engine::Tween>(tween.Raw()), false);
}

// Turns the moved object to face its travel at each update of `tween`, straight away.
void TurnTowardsTravel(engine::Tweener& tween, engine::Handle<engine::SceneObject> target, float offset) {
    auto previous = std::make_shared<glm::vec3>(target->GetTransform().Position());
    tween.OnUpdate([target, previous, offset] {
        auto* object = target.TryGet();
        if (object == nullptr) return;
        auto& moved = object->GetTransform();
        const glm::vec3 current = moved.Position();
        const glm::vec2 step(current - *previous);
        if (glm::dot(step, step) <= TurnStepSquared) return;
        const float heading = glm::degrees(std::atan2(step.y, step.x));
        const glm::vec3 euler = moved.LocalEulerAngles();
        moved.SetLocalEulerAngles({euler.x, euler.y, heading + offset});
        *previous = current;
    });
}

}  // namespace

void MoveAlongPathFunEffect::Fields(engine::FieldTable<MoveAlongPathFunEffect>& t) {
    t.Add("pathCreator", &MoveAlongPathFunEffect::PathCreator).Required();
    t.Add("timeToMove", &MoveAlongPathFunEffect::TimeToMove);
    t.Add("transform", &MoveAlongPathFunEffect::Target).Required();
    t.Add("rotateTowardsPath", &MoveAlongPathFunEffect::RotateTowardsPath);
    t.Add("rotationOffset", &MoveAlongPathFunEffect::RotationOffset);
}

void MoveAlongPathFunEffect::Initialize() { _startPosition = Target->GetTransform().Position(); }

void MoveAlongPathFunEffect::Reset() { Target->GetTransform().SetPosition(_startPosition); }

void MoveAlongPathFunEffect::Stop() {
    BaseFunEffect::Stop();
    Kill(_movementTween);
}

engine::Task<> MoveAlongPathFunEffect::PlayAsync() { return Play(Self<MoveAlongPathFunEffect>()); }

engine::Task<> MoveAlongPathFunEffect::Play(std::shared_ptr<MoveAlongPathFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    const auto& stored = self->PathCreator->_path.Points();
    if (stored.empty())
        throw std::invalid_argument("the path creator of " + self->Target->Name() + "'s path move holds no point");
    std::vector<glm::vec3> waypoints;
    waypoints.reserve(stored.size());
    for (const glm::vec2 point : stored) waypoints.emplace_back(point, 0);
    auto& transform = self->Target->GetTransform();
    transform.SetPosition(waypoints.front());
    self->_movementTween = engine::DoPath(transform, std::move(waypoints), self->TimeToMove, engine::PathType::Linear);
    if (self->RotateTowardsPath) TurnTowardsTravel(*self->_movementTween, self->Target, self->RotationOffset);
    co_await self->BoundToBoth(AwaitTween(self->_movementTween));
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

void MoveAlongBezierPathFunEffect::Initialize() { _startPosition = Target->GetTransform().Position(); }

void MoveAlongBezierPathFunEffect::Reset() { Target->GetTransform().SetPosition(_startPosition); }

void MoveAlongBezierPathFunEffect::Stop() {
    BaseFunEffect::Stop();
    Kill(_movementTween);
}

void MoveAlongBezierPathFunEffect::Dispose() {
    Kill(_movementTween);
    BaseFunEffect::Dispose();
}

engine::Task<> MoveAlongBezierPathFunEffect::PlayAsync() { return Play(Self<MoveAlongBezierPathFunEffect>()); }

engine::Task<> MoveAlongBezierPathFunEffect::Play(std::shared_ptr<MoveAlongBezierPathFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    Kill(self->_movementTween);
    engine::Handle<paths::BezierPath> path = self->Path;
    engine::Handle<engine::SceneObject> target = self->Target;
    path.Get();
    target.Get();  // both are checked before the tween starts
    auto progress = std::make_shared<float>(0.0f);
    self->_movementTween =
        engine::Tween::To([progress] { return *progress; },
                          [progress, path, target](float t) {
                              *progress = t;
                              auto* curve = path.TryGet();
                              auto* object = target.TryGet();
                              if (curve == nullptr || object == nullptr) return;
                              object->GetTransform().SetPosition(glm::vec3(curve->GetPointConstantSpeed(t), 0));
                          },
                          1.0f, self->TimeToMove);
    self->_movementTween->SetTarget(engine::Handle<engine::Object>(target)).SetEase(self->EaseKind);
    if (self->RotateTowardsPath) TurnTowardsTravel(*self->_movementTween, target, self->RotationOffset);
    co_await self->BoundToOwn(AwaitTween(self->_movementTween));
    self->Completed.Raise();
}

}  // namespace games::fun
