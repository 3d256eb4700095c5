#pragma once
// Fun effects that carry a transform along an authored path and raise Completed at its end. With
// `rotateTowardsPath` the transform faces its travel (z = heading + `rotationOffset`, degrees) once a
// step moves it more than 0.1 units. Times are seconds.

#include "engine/scene/scene_object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/fun/tween_fun_effect.hpp"
#include "games/elements/paths/bezier_path.hpp"

#include <glm/glm.hpp>

namespace games::fun {

// Straight segments through every stored point of a path creator, anchors and handles alike
// (z 0), starting at the first.
class MoveAlongPathFunEffect final : public PoseKeepingFunEffect {
public:
    MoveAlongPathFunEffect() : PoseKeepingFunEffect(KeptPose::Position) {}
    static void Fields(engine::FieldTable<MoveAlongPathFunEffect>& t);
    // Throws std::invalid_argument when the path creator holds no point.
    engine::Task<> PlayAsync() override;

    engine::Handle<paths::PathCreator> PathCreator;
    float TimeToMove = 1;
    engine::Handle<engine::SceneObject> Target;
    bool RotateTowardsPath = false;
    float RotationOffset = 0;

private:
    engine::SceneObject& PosedObject() const override { return *Target; }
    static engine::Task<> Play(std::shared_ptr<MoveAlongPathFunEffect> self);
};

// Along a Bezier path at an even speed, with `ease` over the whole length.
class MoveAlongBezierPathFunEffect final : public PoseKeepingFunEffect {
public:
    MoveAlongBezierPathFunEffect() : PoseKeepingFunEffect(KeptPose::Position) {}
    static void Fields(engine::FieldTable<MoveAlongBezierPathFunEffect>& t);
    engine::Task<> PlayAsync() override;
    void Dispose() override;

    engine::Handle<paths::BezierPath> Path;
    float TimeToMove = 1;
    engine::Handle<engine::SceneObject> Target;
    engine::Ease EaseKind = engine::DefaultEase;
    bool RotateTowardsPath = false;
    float RotationOffset = 0;

private:
    engine::SceneObject& PosedObject() const override { return *Target; }
    static engine::Task<> Play(std::shared_ptr<MoveAlongBezierPathFunEffect> self);
};

}  // namespace games::fun
