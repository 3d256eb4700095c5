#include "engine/runtime/step_rate.hpp"

#include "engine/runtime/runtime.hpp"

#include <cmath>

namespace engine {

std::optional<float> StepRate::Advance(float seconds, float stepsPerSecond) {
    _gathered += seconds;
    Runtime& runtime = Runtime::Current();
    // Steps fall on the beats of one clock, the frame's time counted in periods of the rate, and
    // not a period after each motion's own last step: motions at one rate started at different
    // moments step in the same frames, and the frames between draw nothing.
    const double now = runtime.Time().unscaledTime;
    if (!_lastStep) _lastStep = now - runtime.Time().unscaledDeltaTime;
    const double beat = stepsPerSecond > 0 ? std::floor((now + Slack) * stepsPerSecond) : 0;
    if (_stepNext || stepsPerSecond <= 0 || runtime.IsStepped() || now < *_lastStep ||
        beat > std::floor((*_lastStep + Slack) * stepsPerSecond)) {
        _stepNext = false;
        _lastStep = now;
        return std::exchange(_gathered, 0.0f);
    }
    // Woken for the step itself, the frame comes at the next beat: the slack is for the frame
    // rate's beats, and a wake asked for that much early would step that much more often.
    runtime.WakeWithin((beat + 1) / stepsPerSecond - now);
    return std::nullopt;
}

}  // namespace engine
