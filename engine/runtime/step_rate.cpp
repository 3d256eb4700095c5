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
    runtime.WakeWithin(1 / stepsPerSecond - Slack - _gathered);
    return std::nullopt;
}

}  // namespace engine
