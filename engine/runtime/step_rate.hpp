#pragma once
// Lets something that moves on screen step at a rate of its own, below the frame rate: a slow
// motion (an idle breathing, a drifting cloud) stepped 30 or 15 times a second looks the same as at
// the frame rate, and the frames between its steps, in which nothing else changed, draw nothing.

#include <optional>
#include <utility>

namespace engine {

class StepRate final {
public:
    // The time gathered since the last step, when a step is due at `stepsPerSecond` (every call
    // steps with 0, and on a stepped clock, which tests and the driver read frame by frame); nothing
    // otherwise, the runtime asked for a frame in time for the next step. Steps are due on the
    // beats of the runtime's time at that rate, so that whatever moves at one rate steps in the
    // same frames. The first step too: a motion started between two beats (a beetle's next leg,
    // begun in the frame after the last one ended) takes its first step on the next beat, not in
    // a frame of its own.
    std::optional<float> Advance(float seconds, float stepsPerSecond);
    // The next Advance steps, whatever its rate: what moves started something new that shows at
    // once (a skeleton given another animation).
    void StepNext() noexcept { _stepNext = true; }
    float Gathered() const noexcept { return _gathered; }

    // A step falls due this much before its period has passed, so that frames at the frame rate,
    // a little early or late, step every second or third one.
    static constexpr float Slack = 0.004f;

private:
    float _gathered = 0;
    bool _stepNext = false;
    // The runtime's time at the last step; before the first, that of the frame before the first
    // Advance, so that a beat passed since then is due.
    std::optional<double> _lastStep;
};

}  // namespace engine
