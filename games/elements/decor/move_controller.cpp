/*
 * Moves a transform towards a target point with a routine that runs across frames. The caller's
 * methods and the routine share the target and the moving flag: each step reads them anew, so a
 * changed target turns the move and a cleared flag ends it.
 */
#include "games/elements/decor/move_controller.hpp"

#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <limits>

namespace games::decor {

void MoveController::Fields(engine::FieldTable<MoveController>& t) {
    t.Add("speed", &MoveController::_speed);
    t.Add("transform", &MoveController::_moved);
    t.Add("stepsPerSecond", &MoveController::_stepsPerSecond);
}

// Falls back to the node's own transform also when the object set has since been destroyed.
engine::Transform& MoveController::Moved() const {
    if (auto* moved = _moved.TryGet()) return moved->GetTransform();
    return GetTransform();
}

float MoveController::Distance(glm::vec3 target) const { return glm::distance(Moved().Position(), target); }

// Only clears the flag; the waiting routine sees it before it reads the target again, so the zero
// target is never headed for.
void MoveController::StopMove() {
    _moving = false;
    _targetPoint = glm::vec3(0);
}

engine::Task<> MoveController::MoveToPointAsync(glm::vec3 point, engine::CancellationToken token) {
    // Stored before the check for a running move, which is how that move learns of the new point.
    _targetPoint = point;
    if (_moving) return engine::Task<>::Completed();
    if (Distance(_targetPoint) <= std::numeric_limits<float>::min()) return engine::Task<>::Completed();
    _moving = true;
    if (token.IsCancelled()) return engine::Task<>::Completed();
    return MoveProcessAsync(engine::Handle<MoveController>(this), token);
}

// Not a member routine: the node may be destroyed while it waits for the next frame.
engine::Task<> MoveController::MoveProcessAsync(engine::Handle<MoveController> self, engine::CancellationToken token) {
    // The first step covers the current frame's time; later ones cover the time measured after
    // each wait.
    float seconds = engine::Scheduler::Current().Time().deltaTime;
    while (!token.IsCancelled()) {
        // Looked up afresh after each wait, since the node may have gone meanwhile.
        auto* mover = self.TryGet();
        if (!mover || !mover->_moving) co_return;
        auto& moved = mover->Moved();
        const glm::vec3 from = moved.Position();
        const glm::vec3 apart = mover->_targetPoint - from;
        const float distance = glm::length(apart);
        if (distance <= std::numeric_limits<float>::min()) {
            mover->_moving = false;
            co_return;
        }
        const float step = mover->_speed * seconds;
        // A step that would reach or pass the target lands exactly on it, so the distance check
        // ends the move next time round. Otherwise it covers a share of the way: at speed 10 for
        // 0.1 seconds, with 5 units left, a fifth of it.
        moved.SetPosition(step >= distance ? mover->_targetPoint : from + apart * (step / distance));
        if (mover->_stepsPerSecond <= 0) {
            co_await engine::NextFrame();
            seconds = engine::Scheduler::Current().Time().deltaTime;
            continue;
        }
        // Checked each frame without asking for one: the step asks for the frame it falls in.
        co_await engine::UntilLaterFrame([self, &seconds] {
            auto* alive = self.TryGet();
            // Ends the wait for a destroyed node, so that the loop can finish.
            if (!alive) return true;
            std::optional<float> gathered =
                alive->_steps.Advance(engine::Scheduler::Current().Time().deltaTime, alive->_stepsPerSecond);
            // The gathered time covers the frames skipped, which keeps the speed the same at a
            // lower step rate.
            if (gathered) seconds = *gathered;
            return gathered.has_value();
        });
    }
}

}  // namespace games::decor
