#pragma once
// A tween made of tweens ("steps") placed on one timeline. Steps start values when their time
// comes, play in the sequence's time (their own time scale setting is ignored), and may be
// sequences themselves. The sequence's ease (linear by default) bends its whole timeline.
//
// Steps can be added while the sequence plays; a step holding endless loops makes the sequence
// endless, so it ends only when completed or killed. Completing a sequence takes every step to its
// end; killing it kills the steps where they are. A step ends (completed or killed) with its
// sequence, unless it was completed or killed on its own before.

#include "engine/tween/tween.hpp"

#include <functional>
#include <vector>

namespace engine {

class Sequence final : public Tween {
public:
    Sequence();
    ~Sequence() override;

    // A step must be a fresh tween: active, not yet played, in no sequence. Otherwise, and when this
    // sequence has finished, they throw std::logic_error. Each returns the sequence.

    // At the end of the timeline.
    Sequence& Append(Tween& step);
    Sequence& Append(const Ref<Tween>& step) { return Append(*step); }
    // A pause at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    // Together with the last step appended or inserted, or with the last interval.
    Sequence& Join(Tween& step);
    Sequence& Join(const Ref<Tween>& step) { return Join(*step); }
    // At `seconds` from the start of the timeline.
    Sequence& Insert(float seconds, Tween& step);
    Sequence& Insert(float seconds, const Ref<Tween>& step) { return Insert(seconds, *step); }

    // A call at a point of the timeline, made each time the sequence plays forwards past it (also
    // when it is completed, never when killed). It counts as a step for Join.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& JoinCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

    size_t StepCount() const noexcept { return _steps.size(); }
    // Calls `visit` on every step, and on the steps of steps, in time order.
    void ForEachStep(const std::function<void(Tween&)>& visit) const;

protected:
    double LoopDuration() const override;
    void Begin() override {}
    void Render(float t, float eased, double loopTime, int loop) override;
    void RenderStart() override;
    void Finished(TweenStatus status) override;
    void EndCurrentLoop() override;

private:
    struct Step {
        Ref<Tween> tween;
        double start;
    };
    void Adopt(Tween& step, double start);
    Ref<Tween> CallbackStep(std::function<void()> callback);
    // Moves the timeline to `position`, playing or rewinding the steps on the way in time order.
    void MoveTo(double position);

    std::vector<Step> _steps;  // by start time; equal starts in the order added
    double _intervalEnd = 0;
    double _lastStart = 0;
    double _position = 0;
    int _loop = 0;
};

}  // namespace engine
