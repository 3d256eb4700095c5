#pragma once
// Moves a node towards a point at a constant speed, frame by frame: a decor item trailing the finger
// that drags it, an empty place drifting around its spot. A new point given while a move runs only
// turns the running move towards it. A slow drift may step fewer times a second than the frames
// come (`stepsPerSecond`), which looks the same and leaves the frames between undrawn.

#include "engine/data/field_table.hpp"
#include "engine/runtime/step_rate.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"

#include <glm/glm.hpp>

namespace games::decor {

class MoveController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<MoveController>& t);

    // Heads for `point`. Ends when the node is there, the move is stopped or `token` (or the game)
    // is cancelled; at once when a move runs already (which then heads for `point`) or the node is
    // exactly there.
    engine::Task<> MoveToPointAsync(glm::vec3 point, engine::CancellationToken token = {});
    // Ends the running move at its next step; the node stays where it is.
    void StopMove();
    // From the node's world position.
    float Distance(glm::vec3 target) const;

    bool IsMoving() const noexcept { return _moving; }
    glm::vec3 TargetPoint() const noexcept { return _targetPoint; }
    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) noexcept { _speed = speed; }
    void SetStepsPerSecond(float steps) noexcept { _stepsPerSecond = steps; }
    // The node moved: its own when none was authored.
    engine::Transform& Moved() const;
    void SetMoved(engine::SceneObject& object) { _moved = &object; }

private:
    static engine::Task<> MoveProcessAsync(engine::Handle<MoveController> self, engine::CancellationToken token);

    // World units a second.
    float _speed = 10;
    // Steps a second of a move; 0 for every frame (a finger's trail).
    float _stepsPerSecond = 0;
    engine::StepRate _steps;
    engine::Handle<engine::SceneObject> _moved;
    bool _moving = false;
    glm::vec3 _targetPoint{0};
};

}  // namespace games::decor
