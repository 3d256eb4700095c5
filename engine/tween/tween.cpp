/*
 * Runs a tween's clock and settles how it ends. Advance and Complete feed times into Goto, which
 * clamps them to the span, calls Begin the first time the delay has passed, and has RenderAt turn
 * the position into a loop and a progress for the subclass's Render. Arriving at the end leads
 * through ReachEnd to Finish, which fixes the status, runs the last callbacks and resumes the
 * waiters. Callbacks may kill or restart the tween midway, so IsActive is tested again after them
 * and a local Ref keeps the object alive.
 */
#include "engine/tween/tween.hpp"

#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_system.hpp"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

namespace engine {

bool detail::TweenAwaiter::await_ready() const noexcept { return !tween->IsActive(); }

void detail::TweenAwaiter::Suspend(PromiseBase& promise, std::coroutine_handle<> coroutine) {
    auto wait = New<Wait>(promise, coroutine);
    // Waits that ended some other way stay listed until the tween finishes, so they are dropped
    // here to keep repeated awaits of a long tween from piling up.
    std::erase_if(tween->_waiters, [](const Ref<Wait>& w) { return w->IsDone(); });
    tween->_waiters.push_back(wait);
    if (Scheduler::Exists()) Scheduler::Current().Track(wait);
}

bool detail::CancellableTweenAwaiter::await_ready() {
    // Killing first makes the test below true, so an already cancelled token never suspends the
    // coroutine and await_resume throws straight away.
    if (token.IsCancelled()) tween->Kill();
    return !tween->IsActive();
}

void detail::CancellableTweenAwaiter::Suspend(PromiseBase& promise, std::coroutine_handle<> coroutine) {
    TweenAwaiter{tween}.Suspend(promise, coroutine);
    // Holds a Handle, not a Ref, so the registration does not keep the tween alive. Kill resumes
    // the coroutine through Finish.
    registration = token.Register([target = Handle<Tween>(tween)] {
        if (auto* t = target.TryGet()) t->Kill();
    });
}

void detail::CancellableTweenAwaiter::await_resume() {
    registration.Reset();
    // The token decides, not the tween's status: a tween that completed still ends the task as
    // cancelled if the token was cancelled before this point.
    if (token.IsCancelled()) throw TaskCancelledError();
}

Tween::Tween(float duration) {
    // Checked before registering: the system must never hold an object whose construction failed.
    if (!std::isfinite(duration) || duration < 0)
        throw std::invalid_argument("a tween's duration must be a finite number of seconds, 0 or more");
    TweenSystem::Current().Add(*this);
}

Tween::~Tween() = default;

Tween& Tween::SetEase(EaseFunction ease) {
    _ease = std::move(ease);
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, std::optional<float> period) {
    return SetEase(EaseFunction(ease, overshoot, period));
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops != EndlessLoops && loops < 1)
        throw std::invalid_argument("a tween loops at least once, or endlessly (Tween::EndlessLoops)");
    if (type == LoopType::Incremental && dynamic_cast<Sequence*>(this))
        throw std::invalid_argument("a sequence loops by Restart or Yoyo, not incrementally");
    _loops = loops;
    _loopType = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("a tween's delay must be a finite number of seconds, 0 or more");
    if (!_begun) _delay = seconds;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    _unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetStepRate(float stepsPerSecond) {
    _stepRate = std::max(stepsPerSecond, 0.0f);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    _id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(Handle<Object> target) {
    _target = std::move(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    _onKill = std::move(callback);
    return *this;
}

// A delay of 0.5 with 3 loops of 2 seconds gives 6.5. Loops of zero length add nothing, so even an
// endless tween of them has a finite span.
double Tween::Span() const {
    double loop = LoopDuration();
    if (!(loop > 0)) return _delay;  // nothing to repeat
    if (_loops == EndlessLoops || std::isinf(loop)) return std::numeric_limits<double>::infinity();
    return _delay + loop * _loops;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete)
        Complete();
    else
        Finish(TweenStatus::Killed);
}

void Tween::Complete() {
    if (!IsActive()) return;
    Ref<Tween> keep(this);
    double span = Span();
    if (std::isfinite(span)) {
        Goto(span);
        if (IsActive()) Finish(TweenStatus::Completed);  // a step of a sequence does not finish by itself
        return;
    }
    // An endless tween completed during its delay has not read its start values yet, and
    // EndCurrentLoop needs them to render.
    if (!_begun) {
        _begun = true;
        Begin();
        if (!IsActive()) return;
    }
    EndCurrentLoop();
    if (!IsActive()) return;
    if (_onUpdate) _onUpdate();
    if (!IsActive()) return;
    if (_onComplete) _onComplete();
    Finish(TweenStatus::Completed);
}

void Tween::Restart() {
    if (!IsActive()) return;
    Ref<Tween> keep(this);
    _paused = false;
    // Start values exist only once begun. _begun stays set, so the replay uses the same ones. The
    // counter is cleared afterwards because RenderAt writes it.
    if (_begun) RenderStart();
    _time = 0;
    _atEnd = false;
    _completedLoops = 0;
}

void Tween::Advance(double seconds) { Goto(_time + seconds); }

void Tween::Goto(double time) {
    if (!IsActive()) return;
    Ref<Tween> keep(this);
    double span = Span();
    time = std::clamp(time, 0.0, span);
    _time = time;
    // Moving back into the delay shows the start pose again and rearms the end.
    if (time < _delay) {
        if (_begun) RenderStart();
        _atEnd = false;
        return;
    }
    if (!_begun) {
        _begun = true;
        Begin();
        if (!IsActive()) return;
    }
    bool end = time >= span;
    RenderAt(time - _delay, end);
    if (!IsActive()) return;
    if (_onUpdate) _onUpdate();
    if (!IsActive()) return;
    if (!end) {
        _atEnd = false;
    } else if (!_atEnd) {
        // Set before ReachEnd, which tests it. The flag lets completion fire once per arrival,
        // however often Goto is called at the end.
        _atEnd = true;
        ReachEnd();
    }
}

void Tween::RenderAt(double position, bool endOfLoop) {
    double loopDuration = LoopDuration();
    int loop = 0;
    double inLoop = position;
    float t = 0;
    if (!(loopDuration > 0)) {
        // With no length to divide by, the tween stands at the end of its last loop: 3 incremental
        // loops give loop 2 at t = 1, three full changes from the start.
        loop = _loops == EndlessLoops ? 0 : _loops - 1;
        inLoop = 0;
        t = 1;
        _completedLoops = loop + 1;
    } else if (std::isinf(loopDuration)) {
        _completedLoops = 0;
    } else {
        // Loops of 2 seconds at position 5 give index 2, inLoop 1 and t = 0.5. The cap keeps the
        // cast, and the loop + 1 below, within int on long endless runs.
        double index =
            std::min(std::floor(position / loopDuration), static_cast<double>(std::numeric_limits<int>::max() - 1));
        loop = static_cast<int>(index);
        inLoop = position - index * loopDuration;
        if (_loops != EndlessLoops && loop >= _loops) {
            // At position 6 of 3 such loops the index is 3, one too many, so the last loop is
            // shown at its end.
            loop = _loops - 1;
            inLoop = loopDuration;
        } else if (endOfLoop && loop > 0 && inLoop <= 0) {
            // An exact boundary belongs to the loop that just ended when the caller asks for an
            // end; otherwise the value would jump to the next loop's start.
            loop -= 1;
            inLoop = loopDuration;
        }
        t = static_cast<float>(std::clamp(inLoop / loopDuration, 0.0, 1.0));
        _completedLoops = inLoop >= loopDuration ? loop + 1 : loop;
    }
    // Odd loops run backwards: 0.5 seconds into a 2 second loop becomes t = 0.75 and inLoop 1.5.
    // Easing comes after the flip, so the way back retraces the same curve.
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) {
        t = 1 - t;
        if (std::isfinite(loopDuration)) inLoop = loopDuration - inLoop;
    }
    Render(t, _ease.Evaluate(t), inLoop, loop);
}

void Tween::RenderStart() { RenderAt(0, false); }

void Tween::EndCurrentLoop() {
    double loopDuration = LoopDuration();
    double position = std::max(0.0, _time - _delay);
    // Loops of 2 seconds at position 3 end at 4; exactly at 4, the loop just starting counts and
    // the end is 6.
    double end = (std::floor(position / loopDuration) + 1) * loopDuration;
    _time = _delay + end;
    RenderAt(end, true);
}

void Tween::ReachEnd() {
    Ref<Tween> keep(this);
    if (_onComplete) _onComplete();
    // A step stays active for its sequence to replay. A callback that called Restart has cleared
    // _atEnd, so the tween plays on.
    if (!_parent && IsActive() && _atEnd) Finish(TweenStatus::Completed);
}

void Tween::Rewind() {
    if (!_begun || !IsActive()) return;
    _time = 0;
    _atEnd = false;
    _completedLoops = 0;
    RenderStart();
}

void Tween::Finish(TweenStatus status) {
    if (!IsActive()) return;
    Ref<Tween> keep(this);
    // Set before anything is called, so a callback that kills the tween again returns at once.
    _status = status;
    // A failing callback must not leave steps running or waiters parked: finish everything, then
    // report the first failure.
    std::exception_ptr failure;
    try {
        Finished(status);
    } catch (...) {
        failure = std::current_exception();
    }
    auto onKill = std::move(_onKill);
    _onKill = nullptr;
    // Callbacks often hold Refs to this tween or its sequence: drop them so nothing stays in a cycle.
    _onComplete = nullptr;
    _onUpdate = nullptr;
    if (onKill) {
        try {
            onKill();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    // Taken out of the member first, so a resumed coroutine cannot change the list during the
    // loop.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& wait : waiters) wait->Resume();
    if (failure) std::rethrow_exception(failure);
}

Tweener::Tweener(std::unique_ptr<detail::TweenDriver> driver, float duration)
    : Tween(duration), _driver(std::move(driver)), _duration(duration) {}

void Tweener::Render(float t, float eased, double loopTime, int loop) {
    // On loop 2 at eased 0.5, a tween from 0 to 10 gives 25 when incremental and 5 otherwise.
    _driver->Apply(eased, Loop() == LoopType::Incremental ? loop : 0);
}

}  // namespace engine
