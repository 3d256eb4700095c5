#pragma once
// Tweens: values moved over time, played by the TweenSystem in the Update phase of each frame.
//
// A tween is created playing and starts at the system's next update: its delay runs first, then it
// reads its start values (so a step reads them when it starts, not when it is built), then it plays
// its loops. A finished tween (completed or killed) stays a valid object: it is stopped, killed and
// queried later without harm, and awaiting it resumes at once. Awaiting resumes normally when the
// tween completes *or* is killed; it never throws.
//
// A tween with a target dies, without completing, once the target is destroyed; whether the target
// is active does not matter. Callbacks run on the main thread, inside the system's update.
//
// Times are in seconds; durations of 0 complete at the first update.

#include "engine/core/object.hpp"
#include "engine/runtime/step_rate.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Sequence;
class Tween;
class Tweener;
class TweenSystem;

// How a tween repeats. Restart jumps back to the start; Yoyo plays every other loop backwards;
// Incremental starts each loop where the last one ended (the change is added again).
PELLO_ENUM(LoopType, uint8_t, Restart, Yoyo, Incremental)

enum class TweenStatus : uint8_t { Running, Completed, Killed };

// For rotations given as Euler angles in degrees (applied Z, X, then Y).
//   Shortest   turns the shortest way to the given orientation
//   Beyond360  turns through the angles as given, so that 720 about Z spins twice
//   Additive   turns by the given angles on top of the rotation it starts from
PELLO_ENUM(RotateMode, uint8_t, Shortest, Beyond360, Additive)

enum class PathType : uint8_t { Linear, CatmullRom };

namespace detail {

// Parks a coroutine until the tween completes or is killed.
struct TweenAwaiter {
    Ref<Tween> tween;
    bool await_ready() const noexcept;
    void Suspend(PromiseBase& promise, std::coroutine_handle<> coroutine);
    void await_resume() const noexcept {}
};

// The same, but a cancelled token kills the tween and ends the waiting task as cancelled.
struct CancellableTweenAwaiter {
    Ref<Tween> tween;
    CancellationToken token;
    CancellationRegistration registration;
    bool await_ready();
    void Suspend(PromiseBase& promise, std::coroutine_handle<> coroutine);
    void await_resume();
};

// What a value tween moves.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start values; called once, when the tween starts (after its delay).
    virtual void Begin() = 0;
    // Sets the value at eased progress `eased` (0..1, beyond for overshooting eases) of a loop,
    // after `increments` incremental loops.
    virtual void Apply(float eased, int increments) = 0;
};

template <class T>
struct TweenMath {
    static T At(const T& start, const T& end, float eased, int increments) {
        return start + (end - start) * (static_cast<float>(increments) + eased);
    }
};
template <>
struct TweenMath<double> {
    static double At(double start, double end, float eased, int increments) {
        return start + (end - start) * (static_cast<double>(increments) + eased);
    }
};
// Whole numbers round half to even.
template <>
struct TweenMath<int> {
    static int At(int start, int end, float eased, int increments) {
        double value = start + static_cast<double>(end - start) * (static_cast<double>(increments) + eased);
        return static_cast<int>(std::nearbyint(value));
    }
};
template <>
struct TweenMath<glm::quat> {
    // Each incremental loop turns by the start-to-end rotation once more.
    static glm::quat At(const glm::quat& start, const glm::quat& end, float eased, int increments) {
        glm::quat from = start;
        glm::quat step = end * glm::inverse(start);
        for (int i = 0; i < increments; ++i) from = glm::normalize(step * from);
        return glm::slerp(from, glm::normalize(step * from), eased);
    }
};

template <class T, class Getter, class Setter>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(Getter getter, Setter setter, const T& end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}
    void Begin() override { _start = static_cast<T>(_getter()); }
    void Apply(float eased, int increments) override { _setter(TweenMath<T>::At(_start, _end, eased, increments)); }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end;
};

}  // namespace detail

template <class T>
concept TweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

template <class Getter>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<Getter>>;

template <class Getter, class Setter>
concept TweenAccessors = std::is_invocable_v<Getter> && TweenValue<TweenValueOf<Getter>> &&
                         std::is_invocable_v<Setter, const TweenValueOf<Getter>&>;

using Vec3Getter = std::function<glm::vec3()>;
using Vec3Setter = std::function<void(const glm::vec3&)>;

class Tween : public Object {
public:
    static constexpr int EndlessLoops = -1;

    // A value moved from what `getter` reads at the start to `end`, handed to `setter` each frame.
    // The value's type is what the getter returns (so `10` tweens a float smoothly); colours are
    // glm::vec4. Set a target (SetTarget) when the accessors reach into an object.
    template <class Getter, class Setter, class End>
        requires TweenAccessors<Getter, Setter> && std::convertible_to<const End&, TweenValueOf<Getter>>
    static Ref<Tweener> To(Getter getter, Setter setter, const End& end, float duration);

    // A turn to (Additive: by) the Euler angles `degrees`, in degrees.
    static Ref<Tweener> Rotate(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                               const glm::vec3& degrees, float duration, RotateMode mode = RotateMode::Shortest);
    // `jumps` hops of height `power` (along +Y) on the way to `end`.
    static Ref<Tweener> Jump(Vec3Getter getter, Vec3Setter setter, const glm::vec3& end, float power, int jumps,
                             float duration);
    // A blow by `punch` that swings back to the start: `vibrato` swings, each back swing scaled by
    // `elasticity` (0 stops at the start, 1 swings as far past it as before it).
    static Ref<Tweener> Punch(Vec3Getter getter, Vec3Setter setter, const glm::vec3& punch, float duration,
                              int vibrato = 10, float elasticity = 1);
    // Random offsets up to `strength` on each axis that fade out (or, without `fadeOut`, keep their
    // strength) and end on the start: `vibrato` shakes, each turning up to `randomness` degrees away
    // from straight back (an axis of 0 strength stays still). Seeded by the TweenSystem.
    static Ref<Tweener> Shake(Vec3Getter getter, Vec3Setter setter, const glm::vec3& strength, float duration,
                              int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // Through `points` from the start value, at constant speed along the path.
    static Ref<Tweener> Path(Vec3Getter getter, Vec3Setter setter, std::vector<glm::vec3> points, float duration,
                             PathType type = PathType::Linear);

    ~Tween() override;

    // Settings; each returns the tween, for chaining.
    Tween& SetEase(EaseFunction ease);
    Tween& SetEase(Ease ease, float overshoot, std::optional<float> period = {});
    // `loops` is a count from 1, or EndlessLoops. A sequence cannot loop incrementally.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Before the first loop only. Changes after the tween has started have no effect.
    Tween& SetDelay(float seconds);
    // Real time, whatever the time scale. Steps of a sequence follow the sequence's time.
    Tween& SetUpdate(bool unscaledTime);
    // Steps this many times a second on the system's clock, at most, and not between: a change
    // that shows no motion (a fade) looks the same at 30 steps as at every frame, and the frames
    // between its steps, where nothing else moves, are neither drawn nor run. Every frame when 0
    // (the default), on a stepped clock, and for a step of a sequence.
    Tween& SetStepRate(float stepsPerSecond);
    Tween& SetId(std::string id);
    Tween& SetTarget(Handle<Object> target);
    Tween& SetTarget(Object& target) { return SetTarget(Handle<Object>(&target)); }
    // Each time the tween reaches its end; for a step of a looping sequence, once a loop.
    Tween& OnComplete(std::function<void()> callback);
    // After each change of the value.
    Tween& OnUpdate(std::function<void()> callback);
    // Once, when the tween ends in any way (completed included), after OnComplete.
    Tween& OnKill(std::function<void()> callback);

    // Ends the tween where it is, or (with `complete`) as Complete does. Nothing once finished.
    void Kill(bool complete = false);
    // Jumps to the end and completes. An endless tween ends at the end of its current loop.
    void Complete();
    // A step of a sequence follows its sequence's time: pause the sequence instead.
    void Pause() noexcept { _paused = true; }
    void Play() noexcept { _paused = false; }
    // Back to the start, its delay included, and playing. Nothing once finished.
    void Restart();

    TweenStatus Status() const noexcept { return _status; }
    // Running: neither completed nor killed (paused tweens are active).
    bool IsActive() const noexcept { return _status == TweenStatus::Running; }
    bool IsPlaying() const noexcept { return IsActive() && !_paused; }
    bool IsComplete() const noexcept { return _status == TweenStatus::Completed; }
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const noexcept { return static_cast<float>(std::max(0.0, _time - _delay)); }
    // One loop, without the delay; infinite for a sequence holding an endless step.
    float Duration() const { return static_cast<float>(LoopDuration()); }
    // The delay plus every loop; infinite when endless.
    double Span() const;
    int CompletedLoops() const noexcept { return _completedLoops; }
    int Loops() const noexcept { return _loops; }
    LoopType Loop() const noexcept { return _loopType; }
    float Delay() const noexcept { return static_cast<float>(_delay); }
    const std::string& Id() const noexcept { return _id; }
    const Handle<Object>& Target() const noexcept { return _target; }
    // The sequence holding this tween, or null.
    Sequence* Parent() const noexcept { return _parent; }

    detail::TweenAwaiter AwaitCompletion() const { return {Ref<Tween>(const_cast<Tween*>(this))}; }
    detail::TweenAwaiter operator co_await() const { return AwaitCompletion(); }
    // Awaits the tween; if `token` is cancelled first, the tween is killed (without completing)
    // and the waiting task ends as cancelled.
    detail::CancellableTweenAwaiter AwaitCompletion(const CancellationToken& token) const {
        return {Ref<Tween>(const_cast<Tween*>(this)), token, {}};
    }

protected:
    // Registers with the current TweenSystem; throws std::logic_error when there is none, and
    // std::invalid_argument when `duration` is negative or not finite.
    explicit Tween(float duration);

    // Seconds of one loop.
    virtual double LoopDuration() const = 0;
    virtual void Begin() = 0;
    // Shows the tween at progress `t` (0..1) of loop `loop`, eased to `eased`, `loopTime` seconds
    // into that loop (already turned round on backward yo-yo loops).
    virtual void Render(float t, float eased, double loopTime, int loop) = 0;
    // Back to the very start, for a sequence rewinding over this tween.
    virtual void RenderStart();
    // Called once the status is final, before callbacks and waiters.
    virtual void Finished(TweenStatus status) {}
    // Puts an endless tween at the end of its current loop, for Complete.
    virtual void EndCurrentLoop();

    bool TargetDestroyed() const noexcept { return _target.IsSet() && !_target.IsAlive(); }

private:
    friend class Sequence;
    friend class TweenSystem;
    friend struct detail::TweenAwaiter;
    friend struct detail::CancellableTweenAwaiter;

    // Root tweens: plays `seconds` more.
    void Advance(double seconds);
    // Moves to `time` (seconds from the start, the delay included) and shows the tween there.
    void Goto(double time);
    void RenderAt(double position, bool endOfLoop);
    void ReachEnd();
    void Finish(TweenStatus status);
    // Reverts a step to before it started, keeping its start values.
    void Rewind();

    EaseFunction _ease;
    std::string _id;
    Handle<Object> _target;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
    std::function<void()> _onKill;
    std::vector<Ref<Wait>> _waiters;
    Sequence* _parent = nullptr;  // the sequence owns this tween while it is set
    double _time = 0;
    double _delay = 0;
    int _loops = 1;
    int _completedLoops = 0;
    LoopType _loopType = LoopType::Restart;
    TweenStatus _status = TweenStatus::Running;
    bool _paused = false;
    bool _unscaled = false;
    float _stepRate = 0;
    StepRate _steps;
    bool _begun = false;
    bool _atEnd = false;
};

// A tween of one value (or of a transform's pose, a colour...).
class Tweener final : public Tween {
public:
    Tweener(std::unique_ptr<detail::TweenDriver> driver, float duration);

protected:
    double LoopDuration() const override { return _duration; }
    void Begin() override { _driver->Begin(); }
    void Render(float t, float eased, double loopTime, int loop) override;

private:
    std::unique_ptr<detail::TweenDriver> _driver;
    double _duration;
};

template <class Getter, class Setter, class End>
    requires TweenAccessors<Getter, Setter> && std::convertible_to<const End&, TweenValueOf<Getter>>
Ref<Tweener> Tween::To(Getter getter, Setter setter, const End& end, float duration) {
    using T = TweenValueOf<Getter>;
    using Driver = detail::ValueDriver<T, Getter, Setter>;
    return New<Tweener>(std::make_unique<Driver>(std::move(getter), std::move(setter), static_cast<T>(end)), duration);
}

}  // namespace engine
