#include "engine/runtime/step_rate.hpp"

#include "engine/runtime/runtime.hpp"

namespace engine {

std::optional<float> StepRate::Advance(float seconds, float stepsPerSecond) {
    _gathered += seconds;
    Runtime& runtime = Runtime::Current();
    if (_stepNext || stepsPerSecond <= 0 || runtime.IsStepped() || _gathered >= 1 / stepsPerSecond - Slack) {
        _stepNext = false;
        return std::exchange(_gathered, 0.0f);
    }
    // Woken for the step itself, the frame comes when its period has passed: the slack is for the
    // frame rate's beats, and a wake asked for that much early would step that much more often.
    runtime.WakeWithin(1 / stepsPerSecond - _gathered);
    return std::nullopt;
}

}  // namespace engine
