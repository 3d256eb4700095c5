/*
 * Plays child tweens along one timeline: each change of the sequence's time becomes a position,
 * and MoveTo brings the steps to their own local times for it. Steps enter through Adopt, which
 * keeps them sorted by start, an order both directions of the walk rely on. _position and _loop
 * hold the last place rendered, from which the next Render tells its direction and whether a loop
 * was crossed. Playing a step can run callbacks that change or end the sequence, so MoveTo and
 * EndCurrentLoop walk a copy of the list and stop once the sequence is inactive.
 */
#include "engine/tween/sequence.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace engine {

Sequence::Sequence() : Tween(0) { SetEase(Ease::Linear); }

Sequence::~Sequence() {
    // A step can outlive the sequence through a reference held elsewhere, so its pointer back here
    // must be cleared.
    for (auto& step : _steps) step.tween->_parent = nullptr;
}

Sequence& Sequence::Append(Tween& step) {
    // Read before Adopt, since afterwards the duration would already include the new step.
    double start = LoopDuration();
    Adopt(step, start);
    _lastStart = start;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!IsActive()) throw std::logic_error("a finished sequence takes no more steps");
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("an interval must be a finite number of seconds, 0 or more");
    // A pause is no step, only a lower bound on the duration: after 1 s of steps, a pause of 0.5
    // gives _lastStart 1 and _intervalEnd 1.5.
    double start = LoopDuration();
    _lastStart = start;
    _intervalEnd = start + seconds;
    return *this;
}

Sequence& Sequence::Join(Tween& step) {
    Adopt(step, _lastStart);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween& step) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("a step's place must be a finite number of seconds, 0 or more");
    Adopt(step, seconds);
    _lastStart = seconds;
    return *this;
}

namespace {
// A callback is a step of no length that does nothing but complete.
class NoValue final : public detail::TweenDriver {
public:
    void Begin() override {}
    void Apply(float, int) override {}
};
}  // namespace

Ref<Tween> Sequence::CallbackStep(std::function<void()> callback) {
    // Refused before the step exists, or it would play on its own.
    if (!IsActive()) throw std::logic_error("a finished sequence takes no more steps");
    auto step = New<Tweener>(std::make_unique<NoValue>(), 0);
    step->OnComplete(std::move(callback));
    return step;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) { return Append(CallbackStep(std::move(callback))); }

Sequence& Sequence::JoinCallback(std::function<void()> callback) { return Join(CallbackStep(std::move(callback))); }

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    return Insert(seconds, CallbackStep(std::move(callback)));
}

void Sequence::Adopt(Tween& step, double start) {
    if (!IsActive()) throw std::logic_error("a finished sequence takes no more steps");
    // Climbing the parents refuses an ancestor as well as the sequence itself; a cycle would make
    // LoopDuration recurse without end.
    for (const Tween* holder = this; holder; holder = holder->_parent)
        if (holder == &step) throw std::logic_error("a sequence cannot hold itself");
    if (step._parent) throw std::logic_error("that tween is already a step of a sequence");
    if (!step.IsActive() || step._begun || step._time > 0)
        throw std::logic_error("only a fresh tween (not played yet, not finished) can be a step");
    step._parent = this;
    // upper_bound puts a step after those with the same start: adding 1 to starts 0, 1, 2 gives
    // index 2.
    auto at = std::upper_bound(_steps.begin(), _steps.end(), start,
                               [](double value, const Step& s) { return value < s.start; });
    _steps.insert(at, Step{Ref<Tween>(&step), start});
}

double Sequence::LoopDuration() const {
    double end = _intervalEnd;
    for (const auto& step : _steps) end = std::max(end, step.start + step.tween->Span());
    return end;
}

void Sequence::Render(float t, float eased, double loopTime, int loop) {
    double duration = LoopDuration();
    // With an endless step inside, eased * duration would be infinite, or NaN at 0, so the plain
    // loop time is used and the ease has no effect.
    double position = std::isfinite(duration) ? eased * duration : loopTime;
    if (loop != _loop) {
        // Leave the loop we were in at its end, then enter the new one at its own start: for a
        // restart that rewinds every step, for a yo-yo it turns round.
        bool wasBackward = Loop() == LoopType::Yoyo && _loop % 2 == 1;
        MoveTo(wasBackward ? 0 : duration);
        if (!IsActive()) return;
        bool backward = Loop() == LoopType::Yoyo && loop % 2 == 1;
        MoveTo(backward ? duration : 0);
        if (!IsActive()) return;
        _loop = loop;
    }
    MoveTo(position);
}

void Sequence::RenderStart() {
    MoveTo(0);
    // Otherwise the next Render of loop 0 would take this for a loop change and first run to the
    // old loop's end.
    _loop = 0;
}

void Sequence::MoveTo(double to) {
    double from = _position;
    _position = to;
    // A callback may drop the last outside reference, and IsActive() is still called after it.
    Ref<Tween> keep(this);
    // Steps may add steps, or kill anything, while they play: walk a copy.
    auto steps = _steps;
    // Standing still counts as forwards, so steps starting at 0 play on the first move from 0 to
    // 0.
    if (to >= from) {
        for (auto& step : steps) {
            Tween& tween = *step.tween;
            if (!tween.IsActive()) continue;
            if (tween.TargetDestroyed()) {
                tween.Kill();
                continue;
            }
            if (to < step.start) break;
            double local = to - step.start;
            // A step at its end is left alone until rewound, so it does not complete again on each
            // later frame.
            if (tween._atEnd || (tween._begun && local == tween._time)) continue;
            tween.Goto(local);
            if (!IsActive()) return;
        }
    } else {
        // Last step first: when two steps drive one value, the earlier one must write last to
        // restore what it began with.
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            Tween& tween = *it->tween;
            if (!tween.IsActive() || !tween._begun) continue;
            if (tween.TargetDestroyed()) {
                tween.Kill();
                continue;
            }
            if (to <= it->start) {
                if (tween._time > 0 || tween._atEnd) tween.Rewind();
            } else {
                double local = to - it->start;
                // Still past this step's end: going from 2 back to 1.5, a step over 0 to 1 stays
                // finished while one over 1 to 2 goes to 0.5.
                if (local >= tween.Span() && tween._atEnd) continue;
                tween.Goto(local);
            }
            if (!IsActive()) return;
        }
    }
}

void Sequence::EndCurrentLoop() {
    if (std::isfinite(LoopDuration())) {
        Tween::EndCurrentLoop();
        return;
    }
    // Endless steps inside: every step ends on its own, in time order.
    auto steps = _steps;
    for (auto& step : steps) {
        if (step.tween->IsActive()) step.tween->Complete();
        if (!IsActive()) return;
    }
}

void Sequence::ForEachStep(const std::function<void(Tween&)>& visit) const {
    auto steps = _steps;
    for (auto& step : steps) {
        visit(*step.tween);
        if (auto* inner = dynamic_cast<Sequence*>(step.tween.Raw())) inner->ForEachStep(visit);
    }
}

void Sequence::Finished(TweenStatus status) {
    std::exception_ptr failure;
    auto steps = _steps;
    for (auto& step : steps) {
        try {
            step.tween->Finish(status);
        } catch (...) {
            // One throwing step must not leave the others unfinished, so the first error waits
            // until all have been told.
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace engine
